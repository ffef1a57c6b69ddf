#include "batch/WindowProgress.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <cmath>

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
    // Opaque, so painting a pixel of it (catchUpWhileWaiting) paints nothing beneath.
    m_label1->setAutoFillBackground(true);

    m_labelFileInProgress = new QLabel(this);
    m_labelFileInProgress->setObjectName(QStringLiteral("LabelFileInProgress"));
    m_labelFileInProgress->setAccessibleName(QStringLiteral("File being processed"));
    m_labelFileInProgress->setGeometry(52, 48, 508, 20);
    m_labelFileInProgress->setFont(thinFont(16));
    m_labelFileInProgress->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_labelFileInProgress->setWordWrap(false);
    m_labelFileInProgress->setTextFormat(Qt::PlainText);
    // Opaque: its immediate repaints need nothing painted beneath it.
    m_labelFileInProgress->setAutoFillBackground(true);
    m_labelFileInProgress->installEventFilter(this);

    m_progressBar1 = new QProgressBar(this);
    m_progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar1->setAccessibleName(QStringLiteral("Progress"));
    m_progressBar1->setGeometry(52, 86, 508, 20);
    m_progressBar1->setRange(0, 100);
    m_progressBar1->setValue(0);
    m_progressBar1->setTextVisible(false);
    // Opaque as well: its repaint for each file leaves the sheet beneath it alone.
    m_progressBar1->setAutoFillBackground(true);

    m_buttonClose = new QPushButton(QStringLiteral("Close"), this);
    m_buttonClose->setObjectName(QStringLiteral("ButtonClose"));
    m_buttonClose->setAccessibleName(QStringLiteral("Close"));
    m_buttonClose->setGeometry(480, 101, 80, 20);
    m_buttonClose->setAutoDefault(false);
    m_buttonClose->setDefault(true);
    m_buttonClose->hide();
    connect(m_buttonClose, &QPushButton::clicked, this, &WindowProgress::ButtonClose_Pressed);

    m_nextFrame.setSingleShot(true);
    m_nextFrame.setTimerType(Qt::PreciseTimer);
    connect(&m_nextFrame, &QTimer::timeout, this, &WindowProgress::paintFrame);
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
    m_barShownPixels = -1;
}

void WindowProgress::setBar(int maximum, bool busy)
{
    // A range of 0..0 is Qt's busy bar.
    m_progressBar1->setRange(0, busy ? 0 : maximum);
    m_progressBar1->setValue(0);
    // Shown at once, once a batch, so the first file's line is painted alone.
    m_progressBar1->repaint();
    m_barShownPixels = barPixels(0);
}

int WindowProgress::barPixels(int value) const
{
    const int span = m_progressBar1->maximum() - m_progressBar1->minimum();
    if (span <= 0)
        return -1; // the busy bar draws itself
    return int(qint64(value - m_progressBar1->minimum()) * m_progressBar1->width() / span);
}

void WindowProgress::setBarValue(int value)
{
    if (m_progressBar1->maximum() <= 0)
        return;
    // QProgressBar repaints itself at once when its picture changes; here it is painted with the
    // next pass of the event loop instead (in a batch, while the writer waits for ExifTool).
    m_deferringPaint = true;
    m_progressBar1->setValue(value);
    m_deferringPaint = false;
}

void WindowProgress::requestBarRepaint()
{
    // The bar is painted only when it would look different: with a thousand files it moves by
    // a pixel every other file.
    const int pixels = barPixels(m_progressBar1->value());
    if (pixels == m_barShownPixels || m_barRepaintQueued)
        return;
    m_barShownPixels = pixels;
    m_barRepaintQueued = true;
    // Queued, not marked now: an immediate repaint of the file line before the event loop runs
    // again must find nothing else waiting to be painted.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_barRepaintQueued = false;
            m_progressBar1->update();
        },
        Qt::QueuedConnection);
}

void WindowProgress::catchUpWhileWaiting()
{
    if (m_catchUpQueued)
        return;
    m_catchUpQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_catchUpQueued = false;
            // Qt's X11 backing store shares its pixels with the X server and, before it paints
            // over an area it has sent, waits until the server has taken them: the file line,
            // painted at once for every file, would wait once a file. A blank corner pixel of
            // the title painted twice takes that wait here, while the writer waits for ExifTool:
            // its second paint finds its first still pending and waits for all sent so far.
            const QRect corner(0, 0, 1, 1);
            m_label1->repaint(corner);
            m_label1->repaint(corner);
        },
        Qt::QueuedConnection);
}

void WindowProgress::setPace(Pace pace)
{
    m_pace = pace;
}

bool WindowProgress::onScreen() const
{
    const QWindow* window = windowHandle();
    return window && window->isExposed();
}

int WindowProgress::frameMilliseconds() const
{
    const QScreen* shownOn = screen();
    const qreal hertz = shownOn ? shownOn->refreshRate() : 0;
    return hertz >= 1 ? qBound(4, int(std::ceil(1000 / hertz)), 50) : 17;
}

bool WindowProgress::holdForNextFrame()
{
    // Until the sheet is on the screen Qt paints nothing of it, and its exposure paints it whole.
    if (!onScreen())
        return false;
    const int frame = frameMilliseconds();
    if (m_lastFrame.isValid() && m_lastFrame.elapsed() < frame) {
        if (!m_nextFrame.isActive())
            m_nextFrame.start(int(frame - m_lastFrame.elapsed()));
        return true;
    }
    // This pass is the frame: one still waiting for its time would paint the next line within it.
    m_nextFrame.stop();
    m_lastFrame.restart();
    return false;
}

void WindowProgress::paintFrame()
{
    // Whatever was marked during the frame, the latest line and bar, in one pass (also when the
    // pace has gone back meanwhile: the passes held are owed).
    m_lastFrame.restart();
    QEvent request(QEvent::UpdateRequest);
    QDialog::event(&request);
}

void WindowProgress::setFileLine(const QString& text)
{
    m_labelFileInProgress->setText(text);
    repaintFileLine();
}

void WindowProgress::repaintFileLine()
{
    // A line already painted as it reads is on the screen: painting it again would only wait
    // for the X server once more.
    if (m_labelFileInProgress->text() == m_fileLineShown)
        return;
    // Paced, the label's own request to be painted brings it with the next frame.
    if (m_pace == Pace::ScreenFrames)
        return;
    m_labelFileInProgress->repaint();
}

bool WindowProgress::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_labelFileInProgress && event->type() == QEvent::Paint)
        m_fileLineShown = m_labelFileInProgress->text();
    return QDialog::eventFilter(watched, event);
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

bool WindowProgress::event(QEvent* event)
{
    if (event->type() == QEvent::UpdateRequest) {
        // A repaint asked for at once while the bar takes its value is put off to the event loop.
        if (m_deferringPaint) {
            m_barShownPixels = barPixels(m_progressBar1->value());
            QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
            return true;
        }
        // Paced, a pass within a frame of the last one waits for the frame's end; what it would
        // have painted stays marked for that pass.
        if (m_pace == Pace::ScreenFrames && holdForNextFrame())
            return true;
    }
    return QDialog::event(event);
}

bool WindowProgress::isShowingResult() const
{
    return !m_buttonClose->isHidden();
}

void WindowProgress::closeSheet()
{
    m_closing = true;
    m_nextFrame.stop();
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
