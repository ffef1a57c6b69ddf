/*
 * Opens the offer through a real update check against the fixture's server and the download window
 * directly, then walks each by keyboard in both directions from its first stop, expecting an empty
 * list of problems so that a failure prints the problems themselves.
 */
#include "UpdateFixture.h"

#include "support/TabWalk.h"
#include "update/CheckUpdate.h"

#include <QPushButton>

namespace {

// Both update windows walked with Tab and Shift+Tab: no trap, nothing that cannot be seen.
TEST_F(UpdateTest, TheOfferAndTheDownloadWindowHaveNoTabTrap)
{
    server.answer(QStringLiteral("/notes.html"), QByteArray("<html><body><p>Notes</p></body></html>"));
    // The release notes address leads back to the same server, whose page is set up above.
    server.answer(QStringLiteral("/menu/Quorvel.appcast"),
                  feed(QStringLiteral("1.2.0"), QStringLiteral("<releaseurl>%1</releaseurl><file>https://h/q.deb</file>"
                                                               "<SkipupdateMax>1</SkipupdateMax>")
                                                    .arg(server.url(QStringLiteral("/notes.html")))));
    GlobalMethodes::CheckUpdate(true);
    // Stops the test if no offer appears, as the walk needs a window.
    ASSERT_TRUE(waitFor([] { return WindowSparkleShowUpdate::existing() != nullptr; }));
    WindowSparkleShowUpdate* offer = WindowSparkleShowUpdate::existing();
    EXPECT_EQ(TabWalk::lines(TabWalk::problemsBothWays(TabWalk::firstStop(offer))), "");
    WindowSparkleShowUpdate::closeIfOpen();

    WindowSparkleDownloading* download = WindowSparkleDownloading::instance();
    download->show();
    EXPECT_EQ(TabWalk::lines(TabWalk::problemsBothWays(TabWalk::firstStop(download))), "");
    WindowSparkleDownloading::closeIfOpen();
}

} // namespace
