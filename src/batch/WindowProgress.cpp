#include "batch/WindowProgress.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

// How far the sheet grows to list failed files: it still ends above the main window's option
// strip, 369 points down its content.
constexpr int FailedListGrowth = 110;

QPointer<WindowProgress>& sharedSheet()
{
    static QPointer<WindowProgress> sheet;
    return sheet;
}

// The look of the sheet's texts; the family falls back to the desktop's sans serif.
QFont thinFont(int pixels)
{
    QFont font(QStringLiteral("Helvetica Neue"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Thin);
    font.setPixelSize(pixels);
    return font;
}

} // namespace

WindowProgress* WindowProgress::instance(QWidget* parent)
{
    if (!sharedSheet())
        sharedSheet() = new WindowProgress(parent);
    return sharedSheet();
}

WindowProgress* WindowProgress::existingInstance()
{
    return sharedSheet().data();
}

WindowProgress::WindowProgress(QWidget* parent)
    : QDialog(parent, Qt::Sheet | Qt::Dialog | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("WindowProgress"));
    setAccessibleName(QStringLiteral("Progress"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    setFixedSize(612, 141);
    setSizeGripEnabled(false);

    m_label1 = new QLabel(QStringLiteral("Progress"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAccessibleName(QStringLiteral("Progress"));
    m_label1->setGeometry(20, 0, 572, 45);
    m_label1->setFont(thinFont(26));
    m_label1->setAlignment(Qt::AlignCenter);

    m_labelFileInProgress = new QLabel(this);
    m_labelFileInProgress->setObjectName(QStringLiteral("LabelFileInProgress"));
    m_labelFileInProgress->setAccessibleName(QStringLiteral("File being processed"));
    m_labelFileInProgress->setGeometry(52, 48, 508, 20);
    m_labelFileInProgress->setFont(thinFont(16));
    m_labelFileInProgress->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_labelFileInProgress->setWordWrap(false);
    m_labelFileInProgress->setTextFormat(Qt::PlainText);

    m_progressBar1 = new QProgressBar(this);
    m_progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar1->setAccessibleName(QStringLiteral("Progress"));
    m_progressBar1->setGeometry(52, 86, 508, 20);
    m_progressBar1->setRange(0, 100);
    m_progressBar1->setValue(0);
    m_progressBar1->setTextVisible(false);

    m_buttonClose = new QPushButton(QStringLiteral("Close"), this);
    m_buttonClose->setObjectName(QStringLiteral("ButtonClose"));
    m_buttonClose->setAccessibleName(QStringLiteral("Close"));
    m_buttonClose->setGeometry(480, 101, 80, 20);
    m_buttonClose->setAutoDefault(false);
    m_buttonClose->setDefault(true);
    m_buttonClose->hide();
    connect(m_buttonClose, &QPushButton::clicked, this, &WindowProgress::ButtonClose_Pressed);
}

void WindowProgress::beginBatch()
{
    if (m_failedFiles) {
        m_failedFiles->hide();
        setFixedSize(612, 141);
        m_buttonClose->setGeometry(480, 101, 80, 20);
    }
    m_buttonClose->hide();
    m_labelFileInProgress->clear();
    m_progressBar1->setRange(0, 100);
    m_progressBar1->setValue(0);
    m_progressBar1->show();
}

void WindowProgress::setBar(int maximum, bool busy)
{
    // A range of 0..0 is Qt's busy bar.
    m_progressBar1->setRange(0, busy ? 0 : maximum);
    m_progressBar1->setValue(0);
}

void WindowProgress::setBarValue(int value)
{
    if (m_progressBar1->maximum() > 0)
        m_progressBar1->setValue(value);
}

void WindowProgress::setFileLine(const QString& text)
{
    m_labelFileInProgress->setText(text);
    m_labelFileInProgress->repaint();
}

void WindowProgress::showResult(const QString& text)
{
    m_progressBar1->hide();
    m_buttonClose->show();
    m_buttonClose->setFocus();
    setFileLine(text);
}

void WindowProgress::showFailures(const QString& headline, const QString& details)
{
    if (!m_failedFiles) {
        m_failedFiles = new QPlainTextEdit(this);
        m_failedFiles->setObjectName(QStringLiteral("FailedFiles"));
        m_failedFiles->setAccessibleName(QStringLiteral("Failed files"));
        m_failedFiles->setReadOnly(true);
        m_failedFiles->setGeometry(52, 74, 508, 20 + FailedListGrowth);
    }
    m_failedFiles->setPlainText(details);
    m_failedFiles->show();
    setFixedSize(612, 141 + FailedListGrowth);
    m_buttonClose->setGeometry(480, 101 + FailedListGrowth, 80, 20);
    showResult(headline);
    placeOnParent();
}

void WindowProgress::placeOnParent()
{
    // A sheet hangs from the top of its window's content, centred; centred in the whole window
    // instead, the grown result would cover the options of the page below.
    QWidget* window = parentWidget();
    if (!window)
        return;
    QWidget* content = window;
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->centralWidget())
        content = main->centralWidget();
    move(content->mapToGlobal(QPoint((content->width() - width()) / 2, 0)));
}

void WindowProgress::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    placeOnParent();
}

bool WindowProgress::isShowingResult() const
{
    return !m_buttonClose->isHidden();
}

void WindowProgress::closeSheet()
{
    m_closing = true;
    close();
}

void WindowProgress::ButtonClose_Pressed()
{
    closeSheet();
}

bool WindowProgress::mayClose() const
{
    return m_closing || isShowingResult();
}

void WindowProgress::reject()
{
    if (mayClose())
        QDialog::reject();
}

void WindowProgress::closeEvent(QCloseEvent* event)
{
    // While a batch runs the sheet is the batch's: Escape and the window manager cannot end it.
    if (!mayClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
    // A closed sheet is gone: the next batch makes a new one rather than reuse one on its way out.
    if (event->isAccepted() && sharedSheet() == this)
        sharedSheet() = nullptr;
}
