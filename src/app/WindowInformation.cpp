/*
 * Creates, places and shows the listing window, or returns the living one as it is, neither moved
 * nor raised. The text area starts empty and is filled by callers through LabelData(). The
 * constructor ends with Event_Open(), which adjusts the native title bar.
 */
#include "app/WindowInformation.h"

#include "platform/interfaceKit.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The pointer turns null when closing deletes the window, and that makes instance() build the next
// one.
QPointer<WindowInformation>& shared()
{
    static QPointer<WindowInformation> w;
    return w;
}

// Stagger placement: each new window a little below and right of the previous one.
QPoint nextStaggeredPosition()
{
    static int step = 0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    // The offset wraps after eight windows: step 1 gives 24, step 7 gives 168 and step 8 gives 0
    // again. On an area starting at (0, 0) the second window lands at (104, 84).
    const int offset = 24 * (step++ % 8);
    return area.topLeft() + QPoint(80 + offset, 60 + offset);
}

} // namespace

WindowInformation* WindowInformation::instance()
{
    if (!shared()) {
        // Stored before show(), so code that runs while the window appears can already find it
        // with existing().
        shared() = new WindowInformation();
        shared()->show();
    }
    return shared();
}

WindowInformation* WindowInformation::existing()
{
    return shared();
}

WindowInformation::WindowInformation() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("WindowInformation"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("Metadata Information"));
    setAccessibleName(windowTitle());
    setMinimumSize(400, 500);
    resize(584, 610);
    move(nextStaggeredPosition());

    auto* layout = new QVBoxLayout(this);
    // Keeps the text below the title bar, because Event_Open() lets the content extend underneath
    // it.
    layout->setContentsMargins(0, TopBand, 0, 0);
    m_labelData = new QPlainTextEdit(this);
    m_labelData->setObjectName(QStringLiteral("LabelData"));
    m_labelData->setAccessibleName(QStringLiteral("Metadata Information"));
    m_labelData->setReadOnly(true);
    m_labelData->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Breaks inside a word when it is wider than the window; with no horizontal scroll bar its end
    // would be out of reach.
    m_labelData->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_labelData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_labelData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_labelData->setFrameShape(QFrame::StyledPanel);
    QFont courier(QStringLiteral("Courier New"));
    // The hint makes Qt choose another fixed-width font where Courier New is not installed.
    courier.setStyleHint(QFont::Monospace);
    courier.setPointSize(13);
    m_labelData->setFont(courier);
    // Black on white whatever the window's appearance.
    QPalette pal = m_labelData->palette();
    pal.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
    pal.setColor(QPalette::Text, QColor(0x00, 0x00, 0x00));
    m_labelData->setPalette(pal);
    layout->addWidget(m_labelData);

    Event_Open();
}

void WindowInformation::Event_Open()
{
    interfaceKit::setTitleVisibility(this, interfaceKit::Hidden);
    // The bit is added to the current mask, so the style bits already set are kept.
    interfaceKit::setStyleMask(this, interfaceKit::styleMask(this) | interfaceKit::FullSizeContentViewMask);
    interfaceKit::setTitlebarAppearsTransparent(this, true);
}
