/*
 * Shows the offer of a newer version and carries out the user's answer to it. One window at a time
 * is kept through a guarded pointer, and loadReleaseNotes runs one request at a time, whose end
 * leads either to a page in the notes browser or to a failure that closes the offer. Skipping
 * raises the shared skip count, stores it and closes; installing starts the download window on the
 * shared file address and then closes. Handlers that call out to a message or to the event loop
 * hold a guard on this window, because it may be destroyed before they go on.
 */
#include "update/WindowSparkleShowUpdate.h"

#include "app/App.h"
#include "update/PropsandMethods.h"
#include "update/ReleaseNotesBrowser.h"
#include "update/SkipCounter.h"
#include "update/UpdateIconCanvas.h"
#include "update/UpdateNetwork.h"
#include "update/UpdateServices.h"
#include "update/WindowSparkleDownloading.h"

#include <QGuiApplication>
#include <QLabel>
#include <QNetworkReply>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

namespace {

// The pointer turns null by itself when the window is destroyed, so no code has to reset it and
// instance() can build a new one.
QPointer<WindowSparkleShowUpdate>& shared()
{
    static QPointer<WindowSparkleShowUpdate> w;
    return w;
}

constexpr int kWidth = 600;
constexpr int kHeight = 370;

} // namespace

WindowSparkleShowUpdate* WindowSparkleShowUpdate::instance()
{
    if (!shared()) {
        shared() = new WindowSparkleShowUpdate();
        shared()->show();
    }
    return shared();
}

WindowSparkleShowUpdate* WindowSparkleShowUpdate::existing()
{
    return shared();
}

void WindowSparkleShowUpdate::closeIfOpen()
{
    if (WindowSparkleShowUpdate* w = shared())
        w->close();
}

WindowSparkleShowUpdate::WindowSparkleShowUpdate() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("WindowSparkleShowUpdate"));
    setAttribute(Qt::WA_DeleteOnClose);
    // CustomizeWindowHint drops the default title bar controls; only the title is asked for again,
    // so the answer has to come from the two buttons.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("Software Update"));
    setAccessibleName(QStringLiteral("Software Update"));
    // The smallest size is the size the layout was designed for, so the subtractions in place()
    // never give a negative width or height.
    setMinimumSize(kWidth, kHeight);
    setMaximumSize(1200, 800);
    resize(kWidth, kHeight);

    m_canvas = new UpdateIconCanvas(this);

    m_labelStatus = new QLabel(QStringLiteral("Untitled"), this);
    m_labelStatus->setObjectName(QStringLiteral("LabelStatus"));
    // Both sentences carry texts of the feed, which anyone who can answer for the feed writes:
    // shown as written, never as markup (an image or a link of theirs in the window).
    m_labelStatus->setTextFormat(Qt::PlainText);
    m_labelStatus->setAccessibleName(QStringLiteral("Headline"));
    m_labelStatus->setWordWrap(true);
    m_labelStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The layout is measured in points of a 72-dpi screen: its font sizes are pixels here.
    QFont bold = m_labelStatus->font();
    bold.setPixelSize(13);
    bold.setBold(true);
    m_labelStatus->setFont(bold);

    m_labelStatus1 = new QLabel(QStringLiteral("Untitled"), this);
    m_labelStatus1->setObjectName(QStringLiteral("LabelStatus1"));
    m_labelStatus1->setTextFormat(Qt::PlainText);
    m_labelStatus1->setAccessibleName(QStringLiteral("Versions"));
    m_labelStatus1->setWordWrap(true);
    m_labelStatus1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont twelve = m_labelStatus1->font();
    twelve.setPixelSize(12);
    m_labelStatus1->setFont(twelve);

    m_label1 = new QLabel(QStringLiteral("Release Notes:"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAccessibleName(QStringLiteral("Release Notes:"));
    QFont eleven = m_label1->font();
    eleven.setPixelSize(11);
    eleven.setBold(true);
    m_label1->setFont(eleven);

    m_notes = new ReleaseNotesBrowser(this);
    m_notes->setObjectName(QStringLiteral("HTMLViewerUpdateInfo"));
    m_notes->setAccessibleName(QStringLiteral("Release notes"));

    m_skip = new QPushButton(QStringLiteral("Skip"), this);
    m_skip->setObjectName(QStringLiteral("ButtonSkipUpdate"));
    m_skip->setAccessibleName(QStringLiteral("Skip this version"));
    m_skip->setAutoDefault(false);

    m_download = new QPushButton(QStringLiteral("Install Update"), this);
    m_download->setObjectName(QStringLiteral("ButtonDownload"));
    m_download->setAccessibleName(QStringLiteral("Install Update"));
    m_download->setDefault(true);

    // A plain window has no default button of its own: Return presses "Install Update".
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        // click() takes the same path as the mouse, through the button's clicked signal. Return
        // and the keypad's Enter are separate keys, so each gets a shortcut.
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, m_download, &QPushButton::click);
    }

    connect(m_skip, &QPushButton::clicked, this, &WindowSparkleShowUpdate::ButtonSkipUpdate_Pressed);
    connect(m_download, &QPushButton::clicked, this, &WindowSparkleShowUpdate::ButtonDownload_Pressed);

    // Gives the children their positions now; the resize event for a window that is still hidden
    // comes only when it is shown.
    place();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

QWidget* WindowSparkleShowUpdate::CanvasAppIcon() const
{
    return m_canvas;
}

void WindowSparkleShowUpdate::place()
{
    // Distances to the right and bottom edges stay as designed at 600 x 370.
    const int w = width();
    const int h = height();
    m_canvas->setGeometry(24, 10, 70, 70);
    m_labelStatus->setGeometry(114, 10, w - 114 - 11, 25);
    m_labelStatus1->setGeometry(114, 34, w - 114 - 11, 48);
    m_label1->setGeometry(114, 69, 211, 20);
    // The notes take up all extra space in both directions: 466 x 229 at the design size, 666 x
    // 329 in a window of 800 x 470.
    m_notes->setGeometry(114, 94, w - 114 - 20, h - 94 - 47);
    // The bracket is the designed distance from the button's left edge to the window's right edge:
    // 600 - 330 = 270. In a window 800 wide the button therefore starts at 530, still 270 from the
    // edge.
    m_skip->setGeometry(w - (kWidth - 330), h - (kHeight - 335), 110, 20);
    m_download->setGeometry(w - (kWidth - 452), h - (kHeight - 335), 128, 20);
}

void WindowSparkleShowUpdate::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

// Returns before any result is known. The result arrives later through
// WebConnection_ContentReceived or WebConnection_Error, which is why the origin of the check is
// stored in m_fromMenu.
void WindowSparkleShowUpdate::loadReleaseNotes(const QUrl& address, bool fromMenu)
{
    m_fromMenu = fromMenu;
    if (m_webConnection) {
        // A later check's notes replace the earlier request; its end is no failure of this offer.
        m_webConnection->disconnect(this);
        // abort() emits finished at once, while m_webConnection still names the old reply. Without
        // the disconnect before it, the handler would take this for a failure and close the
        // window.
        m_webConnection->abort();
    }
    if (!UpdateNetwork::isHttps(address)) {
        // The failure is reported from the event loop, so the window does not close while the
        // caller is still inside this call. The timer is bound to this window and does nothing
        // once it is gone.
        QTimer::singleShot(0, this, &WindowSparkleShowUpdate::WebConnection_Error);
        return;
    }
    QNetworkReply* reply = UpdateNetwork::get(address);
    // As a child, the reply is destroyed with the window, and the limit timer, a child of the
    // reply, goes with it.
    reply->setParent(this);
    m_webConnection = reply;
    auto* limit = new QTimer(reply);
    limit->setSingleShot(true);
    limit->setTimerType(Qt::PreciseTimer); // a coarse timer may end the wait up to 5% early
    connect(limit, &QTimer::timeout, reply, &QNetworkReply::abort);
    // The total is -1 when the server does not announce a size, so both numbers are checked: a
    // large announced total ends the request early, and the received count catches the rest.
    // Exactly 4194304 bytes still pass.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > kMostReleaseNotesBytes || total > kMostReleaseNotesBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply != m_webConnection)
            return; // replaced by a later request
        // A request aborted by the time or size limit may already have a status, so a positive
        // status alone is not enough and cancellation is checked too. The address is tested again
        // because a redirect can make it differ from the one asked for.
        const int status = UpdateNetwork::httpStatus(reply);
        // An error page from the server is still a page to show; no answer at all is a failure.
        const bool answered = status > 0 && reply->error() != QNetworkReply::OperationCanceledError
                              && UpdateNetwork::isHttps(reply->url());
        if (answered)
            WebConnection_ContentReceived(reply->url(), status, reply->readAll());
        else
            WebConnection_Error();
    });
    // The timer is never restarted by progress, so the limit covers the whole request and not just
    // a pause in it.
    limit->start(kReleaseNotesLimitMs);
}

// The status is left unused: the page of a 404 is shown just like that of a 200.
void WindowSparkleShowUpdate::WebConnection_ContentReceived(const QUrl& address, int, const QByteArray& content)
{
    m_notes->showPage(content, address);
}

void WindowSparkleShowUpdate::WebConnection_Error()
{
    // The window may be destroyed while the message is up; the guard is then null and the members
    // must not be touched.
    QPointer<WindowSparkleShowUpdate> self(this);
    if (m_fromMenu)
        updateServices().showMessage(QStringLiteral("Could not connect with the update server."));
    if (self)
        self->close();
    // A static call that uses no member, so it is valid even when this window no longer exists.
    WindowSparkleDownloading::closeIfOpen();
}

bool WindowSparkleShowUpdate::saveSparkle(QString* error)
{
    return SkipCounter::write(PropsandMethods::skipupdateCounter, error);
}

void WindowSparkleShowUpdate::ButtonSkipUpdate_Pressed()
{
    // Raised before saving, because saveSparkle() writes whatever the shared count holds at that
    // moment.
    ++PropsandMethods::skipupdateCounter;
    QString why;
    if (!saveSparkle(&why)) {
        // The stored count stays as it was; this run goes on with the new one.
        QPointer<WindowSparkleShowUpdate> self(this);
        updateServices().showMessage(QStringLiteral("Your choice to skip this update could not be saved.\n\n") + why
                                     + QLatin1Char('.'));
        if (!self)
            return;
    }
    close();
}

void WindowSparkleShowUpdate::ButtonDownload_Pressed()
{
    // Download() closes this offer itself, and DoEvents() may then carry out the pending deletion.
    // The guard tells whether there is still a window to close.
    QPointer<WindowSparkleShowUpdate> self(this);
    WindowSparkleDownloading* download = WindowSparkleDownloading::instance();
    download->setWindowTitle(QStringLiteral("Software update ") + QGuiApplication::applicationDisplayName());
    download->Download(PropsandMethods::updatefileurl);
    App::DoEvents(100);
    if (self)
        self->close();
}
