/*
 * Photographs the update offer and the download window without leaving the machine. A loopback
 * HTTPS server answers with a front page, release notes and a feed, and a real update check run
 * against it opens the offer. The download window is filled in by hand. The update services,
 * module state and skip counter are global, so they are reset or redirected before the check and
 * put back after both windows are closed.
 */
#include "Scenes.h"
#include "ShotList.h"

#include "LoopbackFeed.h"
#include "LoopbackHttpsServer.h"
#include "platform/interfaceKit.h"
#include "update/CheckUpdate.h"
#include "update/PropsandMethods.h"
#include "update/ReleaseNotesBrowser.h"
#include "update/SkipCounter.h"
#include "update/UpdateServices.h"
#include "update/WindowSparkleDownloading.h"
#include "update/WindowSparkleShowUpdate.h"

#include <QCoreApplication>
#include <QTest>

namespace Scenes {

namespace {

// Wraps one item in a feed. The text in more goes in as markup, unescaped, so it must be well
// formed.
QByteArray feed(const QString& version, const QString& more)
{
    return (QStringLiteral("<rss><item><Version>") + version + QStringLiteral("</Version>") + more
            + QStringLiteral("</item></rss>"))
        .toUtf8();
}

} // namespace

void updateWindows(ShotList& shots, const QString&)
{
    const TestAuthority& ca = TestAuthority::shared();
    // Both early returns come before any global state is touched, so they have nothing to restore.
    if (!shots.check(ca.error.isEmpty(), QStringLiteral("no certificate authority for the feed: ") + ca.error))
        return;
    LoopbackHttpsServer server;
    if (!shots.check(server.listen(), QStringLiteral("the loopback feed server does not listen")))
        return;
    // This is a copy, while s below refers to the live services; changes through s therefore leave
    // saved as it was.
    const UpdateServices saved = updateServices();
    PropsandMethods::resetModuleState();
    SkipCounter::remove();
    UpdateServices& s = updateServices();
    pointUpdatesAt(s, server, ca);
    s.showMessage = [&shots](const QString& text) { shots.fail(QStringLiteral("the update check said: ") + text); };
    s.launchPauseMs = 0;
    server.answer(QStringLiteral("/"), QByteArray("<html>maker</html>"));

    interfaceKit::installSystemAppearance();
    server.answer(QStringLiteral("/notes.html"),
                  QByteArray("<html><body><h2>Quorvel 1.2.0</h2><ul><li>Lists of many thousand tags scroll "
                             "smoothly.</li><li>GPS positions can be pasted as degrees, minutes and seconds.</li>"
                             "<li>Fixed: dates before 1970 were written one hour off.</li></ul>"
                             "<p><a href=\"history.html\">Version history</a></p></body></html>"));
    // The answers must be in place before CheckUpdate() runs, as the feed names the notes page on
    // this same server.
    server.answer(QStringLiteral("/menu/Quorvel.appcast"),
                  feed(QStringLiteral("1.2.0"), QStringLiteral("<releaseurl>%1</releaseurl><file>https://h/q.deb</file>"
                                                               "<SkipupdateMax>1</SkipupdateMax>")
                                                    .arg(server.url(QStringLiteral("/notes.html")))));
    GlobalMethodes::CheckUpdate(true);
    if (shots.check(QTest::qWaitFor([] { return WindowSparkleShowUpdate::existing() != nullptr; }, 8000),
                    QStringLiteral("the update offer did not open"))) {
        WindowSparkleShowUpdate* w = WindowSparkleShowUpdate::existing();
        // The text 1970 stands in the last list entry of the notes, so finding it shows that the
        // list has arrived to its end.
        shots.check(QTest::qWaitFor(
                        [w] { return w->HTMLViewerUpdateInfo()->toPlainText().contains(QStringLiteral("1970")); }, 8000),
                    QStringLiteral("the release notes did not arrive"));
        if (shots.check(QTest::qWaitForWindowExposed(w), QStringLiteral("the update offer was not shown"))) {
            shots.save(w, QStringLiteral("update-offer"), 200);
            w->resize(900, 560);
            shots.save(w, QStringLiteral("update-offer-wide"), 200);
        }
    }
    WindowSparkleShowUpdate::closeIfOpen();

    WindowSparkleDownloading* d = WindowSparkleDownloading::instance();
    d->setWindowTitle(QStringLiteral("Software update Quorvel"));
    // The progress handler is called directly, with 27.5 percent received, so the window shows a
    // download part way through.
    d->FileDownloader_ReceivingProgressed(5767168, 20971520);
    if (shots.check(QTest::qWaitForWindowExposed(d), QStringLiteral("the download window was not shown")))
        shots.save(d, QStringLiteral("update-download"), 200);
    WindowSparkleDownloading::closeIfOpen();
    // Windows waiting for deferred deletion go now, while the services they were opened with are
    // still in place.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // showMessage refers to shots, so the saved services have to return before this scene ends.
    updateServices() = saved;
    PropsandMethods::resetModuleState();
    SkipCounter::remove();
}

} // namespace Scenes
