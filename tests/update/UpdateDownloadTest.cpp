/*
 * Drives an update download from the press on "Install Update" to its outcome, against the
 * loopback server of the fixture. A test registers the answers for its paths and then, with one
 * exception, calls offerAndInstall, which serves a feed and clicks through the offer; waitFor then
 * runs the event loop until the recorded quits or messages change. A verified package ends up in
 * opened and raises quits, while a failed download gives one message and leaves the update folders
 * empty. Tests that loop share these records between rounds, so they clear messages first and
 * deliver pending window deletions last.
 */
#include "FailingSync.h"
#include "UpdateFixture.h"

#include "platform/KnownFolders.h"
#include "support/TestSupport.h"
#include "update/CheckUpdate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <cerrno>

namespace {

class UpdateDownloadTest : public UpdateTest
{
protected:
    // The base runs first because it starts the server and swaps in the recording services. The
    // package is then built from a fixed formula, so its digest is the same in each run.
    void SetUp() override
    {
        // gtest creates a new fixture object for each test, so package is empty here and the loop
        // below always ends at 300000 bytes.
        UpdateTest::SetUp();
        // The product is taken in 64 bits because the last one, 299999 * 7919 = 2375692081, is
        // above the int limit of 2147483647. The remainders begin 0, 138, 25 and stay below 251.
        for (int i = 0; i < 300000; ++i)
            package.append(static_cast<char>((static_cast<qint64>(i) * 7919) % 251));
    }

    // Offers 9.0.0 with the update at path and the given digest, and presses "Install Update".
    void offerAndInstall(const QString& path, const QString& digest)
    {
        // Both values go into one arg() call, which fills %1 and %2 in a single pass. With two
        // chained calls, an address that itself holds "%2F" would have its "%2" replaced by the
        // digest, which would spoil the test with the encoded slashes.
        server.answer(QStringLiteral("/menu/Quorvel.appcast"),
                      feed(QStringLiteral("9.0.0"), notesAt() + QStringLiteral("<file>%1</file><Chck>%2</Chck>")
                                                              .arg(server.url(path), digest)));
        GlobalMethodes::CheckUpdate(true);
        // The check is answered through the event loop, so the offer window has to be waited for.
        // A window left from an earlier round would satisfy this at once, which is why looping
        // tests flush deletions before they come back here.
        ASSERT_TRUE(waitFor([] { return WindowSparkleShowUpdate::existing() != nullptr; }));
        WindowSparkleShowUpdate::existing()->ButtonDownload()->click();
    }

    // Gives the digest in lower-case hex, 32 characters, as the feed carries it in its Chck tag.
    QString md5(const QByteArray& bytes) const
    {
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
    }

    // The files left in update folders of the private temporary folder, hidden ones included.
    static QStringList leftovers()
    {
        // Entries have the form "update-xyz/name", so a test can check the file name and a failure
        // message can show where a stray file lies. Folders without files add nothing: an empty
        // update folder still counts as nothing left.
        QStringList files;
        const QDir base(KnownFolders::privateTemporaryPath());
        for (const QString& folder : base.entryList({QStringLiteral("update-*")}, QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QString& file : QDir(base.filePath(folder)).entryList(QDir::Files | QDir::Hidden))
                files << folder + QLatin1Char('/') + file;
        return files;
    }

    // Removes the update folders with their contents. A successful download leaves its package in
    // place, and without this the next test's leftovers() would list it.
    static void clearLeftovers()
    {
        const QDir base(KnownFolders::privateTemporaryPath());
        for (const QString& folder : base.entryList({QStringLiteral("update-*")}, QDir::Dirs | QDir::NoDotAndDotDot))
            QDir(base.filePath(folder)).removeRecursively();
    }

    void TearDown() override
    {
        // The base closes the windows first, so a download still running is ended before its
        // folder is removed.
        UpdateTest::TearDown();
        clearLeftovers();
    }

    // The bytes the server offers as the update; a test passes their digest to the feed, or
    // deliberately something else.
    QByteArray package;
};

TEST_F(UpdateDownloadTest, AMatchingDownloadIsOpenedAndThenTheApplicationQuits)
{
    // Creates the counter file, so that its absence at the end shows that the update removed it.
    ASSERT_TRUE(SkipCounter::write(1));
    server.answer(QStringLiteral("/dl/quorvel_9.0.0_amd64.deb"), package);
    // The digest is sent in upper case while md5() yields lower case, so the comparison has to
    // ignore case to reach the quit.
    offerAndInstall(QStringLiteral("/dl/quorvel_9.0.0_amd64.deb"), md5(package).toUpper()); // letter case does not matter
    ASSERT_TRUE(waitFor([this] { return quits > 0; }));
    EXPECT_EQ(quits, 1);
    ASSERT_EQ(opened.size(), 1);
    const QFileInfo file(opened.first());
    EXPECT_EQ(file.fileName(), QStringLiteral("quorvel_9.0.0_amd64.deb"));
    EXPECT_TRUE(file.absolutePath().startsWith(KnownFolders::privateTemporaryPath() + QStringLiteral("/update-")));
    // The content was read at the moment of the open call, so this shows that the file was already
    // complete when it was handed over.
    EXPECT_EQ(openedContent, package);
    EXPECT_TRUE(file.exists()); // left for the installer
    EXPECT_FALSE(QFileInfo::exists(SkipCounter::filePath())); // counting starts anew
    EXPECT_TRUE(messages.isEmpty());
    // Deferred deletions otherwise wait for a return to the event loop. Delivering them here lets
    // the two lookups below see the final state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WindowSparkleShowUpdate::existing(), nullptr);
    EXPECT_EQ(WindowSparkleDownloading::existing(), nullptr);
}

TEST_F(UpdateDownloadTest, TheDownloadWindowShowsItsTitleAndProgress)
{
    server.answer(QStringLiteral("/dl/q.deb"), LoopbackHttpsServer::Answer{200, {}, {}, true});
    // The answer has an empty body, so this download never reaches its end with a matching digest;
    // the progress figures are supplied by hand below.
    offerAndInstall(QStringLiteral("/dl/q.deb"), md5(package));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowSparkleDownloading* w = WindowSparkleDownloading::existing();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Software update Quorvel"));
    EXPECT_EQ(WindowSparkleShowUpdate::existing(), nullptr); // closed when the download started
    EXPECT_EQ(w->size(), QSize(416, 119));
    // With 1048576 bytes to the megabyte, 5767168 is 5.5 and 20971520 is 20.0. The share is 27.5
    // percent, and the bar shows 27 because the fraction is cut off, not rounded.
    w->FileDownloader_ReceivingProgressed(5767168, 20971520);
    EXPECT_EQ(w->lblStatus()->text(), QStringLiteral("5.5 MB of 20.0 MB"));
    EXPECT_EQ(w->DownloadProgress()->value(), 27);

    // Cancel: no message, nothing left behind, the count untouched.
    ASSERT_TRUE(SkipCounter::write(3));
    // The path is fetched before the cancel, because the window that knows it is gone afterwards.
    const QString target = w->updateDownloadFile();
    EXPECT_FALSE(QFileInfo::exists(target)); // it takes its name only once it is whole
    w->ButtonCancel()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WindowSparkleDownloading::existing(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_TRUE(messages.isEmpty());
    // The count 3 was chosen apart from 1, which read() also returns when there is no file, so a
    // deleted counter would not pass as an untouched one.
    EXPECT_EQ(SkipCounter::read(), 3);
    EXPECT_TRUE(opened.isEmpty());
}

// Three different causes must lead to the same single message and to the same clean-up.
TEST_F(UpdateDownloadTest, ADigestThatDiffersDeletesTheFileAndSaysSo)
{
    const QString expectedMessage = QStringLiteral(
        "An error occurred\n\nAn error occurred while extracting the update. The calculated signature and the "
        "expected signature differ.\nThe downloaded file was deleted.");
    QByteArray truncated = package.left(1000);
    server.answer(QStringLiteral("/dl/short.deb"), truncated);
    // The error answer carries the full package, so its digest matches. The status 404 alone has
    // to make the download fail.
    server.answer(QStringLiteral("/dl/missing.deb"), LoopbackHttpsServer::Answer{404, package, {}, false});
    struct Case
    {
        QString path;
        QString digest;
    };
    const QList<Case> cases{
        {QStringLiteral("/dl/short.deb"), md5(package)},   // a truncated file
        {QStringLiteral("/dl/short.deb"), QString()},      // a feed without a digest
        {QStringLiteral("/dl/missing.deb"), md5(package)}, // an error page, even one with the right bytes
    };
    for (const Case& c : cases) {
        // The wait below ends at the first entry in messages, so an entry kept from the round
        // before would end it too early.
        messages.clear();
        offerAndInstall(c.path, c.digest);
        ASSERT_TRUE(waitFor([this] { return !messages.isEmpty(); })) << c.path.toStdString();
        // Comparing with a list of one entry also rules out a second message for the same failure.
        EXPECT_EQ(messages, QStringList{expectedMessage});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(WindowSparkleDownloading::existing(), nullptr);
        EXPECT_EQ(WindowSparkleShowUpdate::existing(), nullptr);
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(QLatin1Char(' ')).toStdString();
    }
    // Both records gather over the whole loop, so one check after it covers the three cases.
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(quits, 0);
}

// The address tries to leave the folder in two ways: by encoded slashes in the path and by a query
// that names another file. The decoded path ends in ".profile; x.deb"; the leading dot is dropped
// and the semicolon and the space each become an underscore, which gives "profile__x.deb". The
// query has no influence on the name.
TEST_F(UpdateDownloadTest, AHostileNameInTheAddressStaysInsideItsFolder)
{
    server.answer(QStringLiteral("/dl/..%2F..%2F.profile%3B%20x.deb"), package);
    offerAndInstall(QStringLiteral("/dl/..%2F..%2F.profile%3B%20x.deb?name=../../../evil.deb"), md5(package));
    ASSERT_TRUE(waitFor([this] { return quits > 0; })) << server.requests().join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(opened.size(), 1);
    const QFileInfo file(opened.first());
    EXPECT_EQ(file.fileName(), QStringLiteral("profile__x.deb"));
    // Going up from the file's folder once must give the private temporary folder, so the file
    // lies exactly one level below it.
    EXPECT_EQ(QFileInfo(file.absolutePath()).absolutePath(), KnownFolders::privateTemporaryPath());
    EXPECT_EQ(openedContent, package);
}

// The digest matches here, so the ending of the name is the sole reason not to open the file. It
// stays on disk, and the message tells the user where.
TEST_F(UpdateDownloadTest, AVerifiedFileOfAnotherKindIsLeftInItsFolderAndReported)
{
    server.answer(QStringLiteral("/dl/install.sh"), package);
    offerAndInstall(QStringLiteral("/dl/install.sh"), md5(package));
    ASSERT_TRUE(waitFor([this] { return !messages.isEmpty(); }));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(quits, 0);
    const QStringList left = leftovers();
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left.first().endsWith(QStringLiteral("/install.sh")));
    EXPECT_TRUE(messages.first().contains(QStringLiteral("opens only packages and archives")));
    EXPECT_TRUE(messages.first().contains(KnownFolders::privateTemporaryPath()));
}

// Covers a port where nothing listens and a redirect from HTTPS to plain HTTP. Both end in the
// message for a failed transfer, whose wording differs from the one for a digest that differs.
TEST_F(UpdateDownloadTest, ATransferThatFailsIsReportedAndLeavesNothing)
{
    const QString closed = QStringLiteral("https://127.0.0.1:%1/q.deb").arg(LoopbackHttpsServer::closedPort());
    const QString toHttp = QStringLiteral("/dl/to-http.deb");
    server.answer(toHttp, LoopbackHttpsServer::Answer{302, {}, {{"Location", "http://127.0.0.1:1/q.deb"}}, false});
    for (const QString& address : {closed, server.url(toHttp)}) {
        messages.clear();
        // This test starts the download window itself, without a feed or an offer, so the expected
        // digest has to be put in place before Download is called.
        PropsandMethods::updatefilecheck = md5(package);
        WindowSparkleDownloading* w = WindowSparkleDownloading::instance();
        w->Download(address);
        ASSERT_TRUE(waitFor([this] { return !messages.isEmpty(); })) << address.toStdString();
        EXPECT_EQ(messages, QStringList{QStringLiteral("An error occurred\n\nAn error occurred while installing the update.")});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(WindowSparkleDownloading::existing(), nullptr);
        EXPECT_TRUE(leftovers().isEmpty());
    }
    EXPECT_TRUE(opened.isEmpty());
}

// A full disk (or a quota) stops the write: the download has failed, whatever the digest of the
// bytes received says, and nothing is opened or left behind.
TEST_F(UpdateDownloadTest, AFullDiskIsAFailedDownloadAndNothingIsOpened)
{
    server.answer(QStringLiteral("/dl/q.deb"), package);
    // The three limits stop the write at the first byte, after 100 bytes, and at 299999 of 300000,
    // where just the last byte has no room.
    for (const qint64 limit : {qint64(0), qint64(100), qint64(package.size() - 1)}) {
        SCOPED_TRACE(limit);
        messages.clear();
        // The wait is inside the limited section because the bytes arrive and are written while
        // the event loop runs. A failed ASSERT in the lambda leaves the lambda alone, and the
        // checks after it still run.
        TestSupport::underFileSizeLimit(limit, [&] {
            offerAndInstall(QStringLiteral("/dl/q.deb"), md5(package));
            ASSERT_TRUE(waitFor([this] { return !messages.isEmpty(); }));
        });
        EXPECT_EQ(messages, QStringList{QStringLiteral("An error occurred\n\nAn error occurred while installing the update.")});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(WindowSparkleDownloading::existing(), nullptr);
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(quits, 0);
}

// Every write went through, but the file system says at the sync or at the close that the data
// has no room: the file is not whole, so it is not opened.
TEST_F(UpdateDownloadTest, ASyncOrCloseThatFailsIsAFailedDownload)
{
    server.answer(QStringLiteral("/dl/q.deb"), package);
    // One failing system call together with the errno value it reports.
    struct Case
    {
        TestSupport::FailingCall call;
        int error;
    };
    for (const Case& c : {Case{TestSupport::FailingCall::Fsync, ENOSPC}, Case{TestSupport::FailingCall::Fsync, EIO},
                          Case{TestSupport::FailingCall::Close, EDQUOT}}) {
        // Packs both values into one number for the failure output: a call with the value 1 and an
        // error of 28 would show as 1028.
        SCOPED_TRACE(int(c.call) * 1000 + c.error);
        messages.clear();
        // The failure stays in force until the message has come, since the sync and the close
        // happen at the end of the transfer, inside the wait.
        TestSupport::withFailingCall(c.call, "/update-", c.error, [&] {
            offerAndInstall(QStringLiteral("/dl/q.deb"), md5(package));
            ASSERT_TRUE(waitFor([this] { return !messages.isEmpty(); }));
        });
        EXPECT_EQ(messages, QStringList{QStringLiteral("An error occurred\n\nAn error occurred while installing the update.")});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(quits, 0);
}

TEST_F(UpdateDownloadTest, WhenTheSystemCannotOpenTheUpdateTheApplicationKeepsRunning)
{
    openSucceeds = false;
    server.answer(QStringLiteral("/dl/q.AppImage"), package);
    offerAndInstall(QStringLiteral("/dl/q.AppImage"), md5(package));
    ASSERT_TRUE(waitFor([this] { return !messages.isEmpty(); }));
    EXPECT_EQ(opened.size(), 1);
    // Quitting depends on a successful open: after a failure the user keeps a running application
    // and a message.
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(messages.first().contains(QStringLiteral("the system could not open it")));
}

} // namespace
