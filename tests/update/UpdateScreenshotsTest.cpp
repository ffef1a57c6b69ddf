/*
 * Renders the offer window in two sizes and the download window once, and saves each as a PNG in a
 * folder named by the environment. The offer comes from a real check against the fixture's server,
 * whereas the download window is filled by hand with no transfer behind it.
 */
#include "UpdateFixture.h"

#include "platform/interfaceKit.h"
#include "update/CheckUpdate.h"
#include "update/ReleaseNotesBrowser.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Screenshots go to the folder named by QUORVEL_SHOTS_DIR, when it is set.
TEST_F(UpdateTest, Screenshots)
{
    const QString folder = qEnvironmentVariable("QUORVEL_SHOTS_DIR");
    // The skip comes before any window is created, so an ordinary test run passes through here
    // without effect.
    if (folder.isEmpty())
        GTEST_SKIP() << "QUORVEL_SHOTS_DIR not set";
    interfaceKit::installSystemAppearance();
    server.answer(QStringLiteral("/notes.html"),
                  QByteArray("<html><body><h2>Quorvel 1.2.0</h2><ul><li>Lists of many thousand tags scroll "
                             "smoothly.</li><li>GPS positions can be pasted as degrees, minutes and seconds.</li>"
                             "<li>Fixed: dates before 1970 were written one hour off.</li></ul>"
                             "<p><a href=\"history.html\">Version history</a></p></body></html>"));
    server.answer(QStringLiteral("/menu/Quorvel.appcast"),
                  feed(QStringLiteral("1.2.0"), QStringLiteral("<releaseurl>%1</releaseurl><file>https://h/q.deb</file>"
                                                               "<SkipupdateMax>1</SkipupdateMax>")
                                                    .arg(server.url(QStringLiteral("/notes.html")))));
    GlobalMethodes::CheckUpdate(true);
    ASSERT_TRUE(waitFor([] { return WindowSparkleShowUpdate::existing() != nullptr; }));
    WindowSparkleShowUpdate* w = WindowSparkleShowUpdate::existing();
    // The window can exist before its notes have arrived. The text "1970" stands in the last list
    // item, so finding it means that the notes are in the viewer.
    ASSERT_TRUE(waitFor([w] { return w->HTMLViewerUpdateInfo()->toPlainText().contains(QStringLiteral("1970")); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // Being exposed does not mean that painting has finished, so the picture is taken a little
    // later.
    QTest::qWait(200);
    // save() returns false when the file cannot be written, for example because the folder does
    // not exist, and the test then fails.
    EXPECT_TRUE(w->grab().save(folder + QStringLiteral("/update-offer.png")));
    w->resize(900, 560);
    QTest::qWait(200);
    EXPECT_TRUE(w->grab().save(folder + QStringLiteral("/update-offer-wide.png")));
    WindowSparkleShowUpdate::closeIfOpen();

    // No download is started, so the title and the progress are set here. The figures read as 5.5
    // MB of 20.0 MB; TearDown closes the window.
    WindowSparkleDownloading* d = WindowSparkleDownloading::instance();
    d->setWindowTitle(QStringLiteral("Software update Quorvel"));
    d->FileDownloader_ReceivingProgressed(5767168, 20971520);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    QTest::qWait(200);
    EXPECT_TRUE(d->grab().save(folder + QStringLiteral("/update-download.png")));
}

} // namespace
