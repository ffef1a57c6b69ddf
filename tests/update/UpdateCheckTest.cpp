/*
 * Drives update checks end to end against the loopback HTTPS server and judges them by the
 * windows, messages and requests they leave. A test tells the server what each path answers,
 * starts a check and then waits with waitFor(), because the outcome arrives later through the
 * event loop. Outcomes gather in messages, upToDate and browsed, and in the window that
 * WindowSparkleShowUpdate::existing() returns. A loop that judges each check on its own clears
 * these first, or an earlier outcome would end the wait at once. The last two tests work on the
 * widgets directly, without a check.
 */
#include "UpdateFixture.h"

#include "app/App.h"
#include "update/CheckUpdate.h"
#include "support/TestSupport.h"
#include "update/ReleaseNotesBrowser.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Expected texts come from the same function the program uses, so the tests check which kind of
// failure was reported, not how it is worded.
QString failure(PropsandMethods::CheckFailure kind)
{
    return PropsandMethods::failureText(kind);
}

// The version is surrounded by a line break and spaces on purpose: it must still compare as newer
// than 1.1.2, although the sentence repeats it unchanged.
TEST_F(UpdateTest, ANewerVersionOpensTheOfferWithBothSentencesAndTheReleaseNotes)
{
    server.answer(QStringLiteral("/menu/Quorvel.appcast"),
                  feed(QStringLiteral("\n 1.1.3 "), notesAt() + QStringLiteral("<file>https://h/q.deb</file><SkipupdateMax>1</SkipupdateMax>")));
    GlobalMethodes::CheckUpdate(true);
    ASSERT_TRUE(waitFor([] { return WindowSparkleShowUpdate::existing() != nullptr; }));
    WindowSparkleShowUpdate* w = WindowSparkleShowUpdate::existing();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Software Update"));
    EXPECT_EQ(w->LabelStatus()->text(), QStringLiteral("A new version of Quorvel is available!"));
    // The sentence shows the version as the feed wrote it.
    EXPECT_EQ(w->LabelStatus1()->text(), QStringLiteral("Quorvel \n 1.1.3  is now available--you have version 1.1.2. "
                                                        "Would you like to download it now?"));
    EXPECT_FALSE(w->ButtonSkipUpdate()->isHidden()); // no counter file (1) and a maximum of 1
    // The notes are a request of their own that may finish after the window opens, so they need a
    // second wait. It also makes the request list checked at the end complete.
    ASSERT_TRUE(waitFor([w] { return w->HTMLViewerUpdateInfo()->toPlainText().contains(QStringLiteral("Faster lists.")); }));
    EXPECT_FALSE(PropsandMethods::SparkleApplicationIcon.isNull());
    EXPECT_EQ(PropsandMethods::SparkleApplicationIcon.size(), QSize(128, 128));
    EXPECT_EQ(PropsandMethods::releaseurl, server.url(QStringLiteral("/notes.html")));
    EXPECT_EQ(PropsandMethods::updatefileurl, QStringLiteral("https://h/q.deb"));
    EXPECT_TRUE(messages.isEmpty());
    // The whole list is compared, so order and number count: the probe asks with HEAD before the
    // feed is fetched, the notes come last, and an additional request would fail the test.
    EXPECT_EQ(server.requests(), (QStringList{QStringLiteral("HEAD /"), QStringLiteral("GET /menu/Quorvel.appcast"),
                                              QStringLiteral("GET /notes.html")}));
}

// Whoever answers for the feed writes the version: markup in it is shown as typed, so an
// image of theirs (here a local file) never appears in the offer.
TEST_F(UpdateTest, FeedTextsInTheOfferAreShownAsPlainText)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString red = scratch.filePath(QStringLiteral("red.png"));
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The picture must really exist on disk. Without it no red could appear even if the label did
    // interpret the markup, and the test would prove nothing.
    ASSERT_TRUE(picture.save(red));
    const QString version = QStringLiteral("9.0<img src=\"file://%1\"><b>now</b>").arg(red);
    server.answer(QStringLiteral("/menu/Quorvel.appcast"),
                  feed(version, notesAt() + QStringLiteral("<file>https://h/q.deb</file>")));
    GlobalMethodes::CheckUpdate(true);
    ASSERT_TRUE(waitFor([] { return WindowSparkleShowUpdate::existing() != nullptr; }));
    WindowSparkleShowUpdate* w = WindowSparkleShowUpdate::existing();
    QLabel* sentence = w->LabelStatus1();
    EXPECT_EQ(sentence->text(), QStringLiteral("Quorvel ") + version
                                    + QStringLiteral(" is now available--you have version 1.1.2. "
                                                     "Would you like to download it now?"));
    QImage shown(sentence->size(), QImage::Format_RGB32);
    shown.fill(Qt::white);
    // The label is drawn into an image because text() returns the same string whether or not it is
    // interpreted as markup; only the pixels tell the difference.
    sentence->render(&shown);
    int redPixels = 0;
    int inkPixels = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            // The picture is pure red (255, 0, 0); the thresholds leave some room for colour
            // changes in drawing while dark or grey text stays outside them.
            redPixels += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            inkPixels += c != QColor(Qt::white);
        }
    }
    EXPECT_EQ(redPixels, 0);
    // Guards the check above: a label that drew nothing would have no red pixels either.
    EXPECT_GT(inkPixels, 0);
    // The markup's letters are what the label lays out: the same sentence as plain text looks the same.
    EXPECT_TRUE(TestSupport::showsTextAsWritten(sentence));
    EXPECT_EQ(w->LabelStatus()->textFormat(), Qt::PlainText);
}

TEST_F(UpdateTest, TheSameVersionIsUpToDateFromTheMenuAndSilentAtStartUp)
{
    server.answer(QStringLiteral("/menu/Quorvel.appcast"), feed(QStringLiteral("1.1.2"), notesAt()));
    server.answer(QStringLiteral("/startup/Quorvel.appcast"), feed(QStringLiteral("1.1.2"), notesAt()));
    // Set before the check, so that the answer to the up-to-date message leads to the release
    // notes, whose address then lands in browsed.
    chooseVersionHistory = true;
    GlobalMethodes::CheckUpdate(true);
    ASSERT_TRUE(waitFor([this] { return !upToDate.isEmpty(); }));
    EXPECT_EQ(upToDate, QStringList{QStringLiteral("You're up-to-date!|Quorvel 1.1.2 is currently the newest version available.")});
    EXPECT_EQ(browsed, QStringList{server.url(QStringLiteral("/notes.html"))}); // "Version History"

    PropsandMethods::startCheck(false, updateServices().endpoints.startupFeed);
    // A silent check leaves nothing on screen to wait for, so the request itself shows that the
    // feed was reached. settle() then leaves time for the answer to be handled before the absence
    // of any message is judged.
    ASSERT_TRUE(waitFor([this] { return server.requests().contains(QStringLiteral("GET /startup/Quorvel.appcast")); }));
    settle();
    // The one entry is still that of the menu check; the start-up check added none.
    EXPECT_EQ(upToDate.size(), 1);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(WindowSparkleShowUpdate::existing(), nullptr);
}

TEST_F(UpdateTest, OlderOrEqualByPartsOffersNothing)
{
    for (const char* version : {"1.1.1", "1.0.12", "0.99.99", "1.1.2.0"}) {
        // Without this the wait below would end at once on the entry of the previous version.
        upToDate.clear();
        server.answer(QStringLiteral("/menu/Quorvel.appcast"), feed(QString::fromUtf8(version)));
        GlobalMethodes::CheckUpdate(true);
        ASSERT_TRUE(waitFor([this] { return !upToDate.isEmpty(); })) << version;
        EXPECT_EQ(WindowSparkleShowUpdate::existing(), nullptr) << version;
    }
}

// Skip is shown while count <= maximum. A missing counter file counts as 1, so a maximum of 1
// still shows it, while a stored 2 does not. With 0 and 0 it is shown, as equal is enough. Without
// the tag it is hidden, just as a maximum of 0 hides it for a count of 1.
TEST_F(UpdateTest, SkipIsOfferedWhileTheCountHasNotPassedTheMaximum)
{
    struct Case
    {
        const char* stored; // nullptr: no counter file
        const char* maximum; // nullptr: no tag
        bool skipShown;
    };
    const Case cases[] = {
        {nullptr, "1", true}, {"1", "1", true}, {"2", "1", false}, {"2", "3", true},
        {"0", "0", true},     {"1", "0", false}, {nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        // Each case starts without a counter file, so the count of the case before cannot leak
        // into one that expects none.
        SkipCounter::remove();
        if (c.stored) {
            ASSERT_TRUE(SkipCounter::write(QByteArray(c.stored).toInt()));
        }
        const QString max = c.maximum ? QStringLiteral("<SkipupdateMax>%1</SkipupdateMax>").arg(QString::fromUtf8(c.maximum)) : QString();
        server.answer(QStringLiteral("/menu/Quorvel.appcast"),
                      feed(QStringLiteral("1.2.0"), notesAt() + QStringLiteral("<file>https://h/q.deb</file>") + max));
        GlobalMethodes::CheckUpdate(true);
        ASSERT_TRUE(waitFor([] { return WindowSparkleShowUpdate::existing() != nullptr; }));
        EXPECT_EQ(!WindowSparkleShowUpdate::existing()->ButtonSkipUpdate()->isHidden(), c.skipShown)
            << (c.stored ? c.stored : "none") << " / " << (c.maximum ? c.maximum : "none");
        WindowSparkleShowUpdate::closeIfOpen();
        // Carries out deletions that were put off with deleteLater(), so no window of this case is
        // left when the next one waits for existing().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Follows the count through one skip: it starts at 1 without a file, the click stores 2, and since
// 2 > 1 the next offer hides the button.
TEST_F(UpdateTest, SkipCountsInTheFileAndTheNextOfferHidesIt)
{
    server.answer(QStringLiteral("/menu/Quorvel.appcast"),
                  feed(QStringLiteral("1.2.0"), notesAt() + QStringLiteral("<file>https://h/q.deb</file><SkipupdateMax>1</SkipupdateMax>")));
    GlobalMethodes::CheckUpdate(true);
    ASSERT_TRUE(waitFor([] { return WindowSparkleShowUpdate::existing() != nullptr; }));
    // A QPointer turns null when its object is deleted, which is how the test can see that the
    // click removed the window without touching a dangling pointer.
    QPointer<WindowSparkleShowUpdate> w = WindowSparkleShowUpdate::existing();
    ASSERT_FALSE(w->ButtonSkipUpdate()->isHidden());
    w->ButtonSkipUpdate()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    QFile file(SkipCounter::filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("2"));

    GlobalMethodes::CheckUpdate(true);
    ASSERT_TRUE(waitFor([] { return WindowSparkleShowUpdate::existing() != nullptr; }));
    EXPECT_TRUE(WindowSparkleShowUpdate::existing()->ButtonSkipUpdate()->isHidden());
}

// Skip on a full disk: the stored count stays what it was, not an empty file that would read
// back as 0 and bring Skip back past the feed's maximum; the user is told, the offer closes.
TEST_F(UpdateTest, SkipOnAFullDiskKeepsTheStoredCountAndSaysSo)
{
    server.answer(QStringLiteral("/menu/Quorvel.appcast"),
                  feed(QStringLiteral("1.2.0"), notesAt() + QStringLiteral("<file>https://h/q.deb</file><SkipupdateMax>20</SkipupdateMax>")));
    // With 0 nothing can be written at all. With 1 the first byte of "10" would fit, so a count
    // written straight into the file would be cut to "1"; both must leave the old "9".
    for (const qint64 limit : {0, 1}) { // the new count "10" is two bytes
        SCOPED_TRACE(limit);
        // Starting from 9 makes the new count two digits long, which the one-byte limit needs. The
        // feed's maximum of 20 keeps Skip visible, as 9 <= 20.
        ASSERT_TRUE(SkipCounter::write(9));
        messages.clear();
        GlobalMethodes::CheckUpdate(true);
        ASSERT_TRUE(waitFor([] { return WindowSparkleShowUpdate::existing() != nullptr; }));
        QPointer<WindowSparkleShowUpdate> w = WindowSparkleShowUpdate::existing();
        ASSERT_FALSE(w->ButtonSkipUpdate()->isHidden());
        // The limit covers the click alone, so the set-up before it and the reading of the file
        // after it are not affected.
        TestSupport::underFileSizeLimit(limit, [&] { w->ButtonSkipUpdate()->click(); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        // "File too large" is the system's text for EFBIG, the error of a write beyond the file
        // size limit.
        EXPECT_EQ(messages, QStringList{QStringLiteral("Your choice to skip this update could not be saved.\n\nFile too large.")});
        // The count in memory has moved on to 10 although the file keeps 9, so the two differ
        // after a failed save.
        EXPECT_EQ(PropsandMethods::skipupdateCounter, 10);
        QFile file(SkipCounter::filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("9"));
        EXPECT_EQ(SkipCounter::read(), 9);
    }
}

TEST_F(UpdateTest, ASecondOfferWhileTheFirstIsOpenReusesItsWindow)
{
    // A silent path keeps the first offer's notes pending, so the second offer arrives while that
    // request is still open.
    server.answer(QStringLiteral("/slow.html"), LoopbackHttpsServer::Answer{200, {}, {}, true});
    server.answer(QStringLiteral("/menu/Quorvel.appcast"),
                  feed(QStringLiteral("1.2.0"), QStringLiteral("<releaseurl>%1</releaseurl><file>https://h/q.deb</file>")
                                                    .arg(server.url(QStringLiteral("/slow.html")))));
    GlobalMethodes::CheckUpdate(true);
    ASSERT_TRUE(waitFor([] { return WindowSparkleShowUpdate::existing() != nullptr; }));
    QPointer<WindowSparkleShowUpdate> first = WindowSparkleShowUpdate::existing();

    // Replaces the answer for the same path: the second check asks the same address and finds
    // version 1.3.0.
    server.answer(QStringLiteral("/menu/Quorvel.appcast"),
                  feed(QStringLiteral("1.3.0"), notesAt() + QStringLiteral("<file>https://h/q.deb</file>")));
    GlobalMethodes::CheckUpdate(true);
    ASSERT_TRUE(waitFor([first] {
        // The pointer is tested on every poll, so a window that closed during the wait makes the
        // test fail and not crash.
        return first && first->HTMLViewerUpdateInfo()->toPlainText().contains(QStringLiteral("Faster lists."));
    }));
    EXPECT_EQ(WindowSparkleShowUpdate::existing(), first.data());
    EXPECT_TRUE(first->LabelStatus1()->text().contains(QStringLiteral("1.3.0")));
    // Giving up the first notes request for the second must not be reported as a connection
    // failure.
    EXPECT_TRUE(messages.isEmpty());
}

// The mute server accepts the connection but never starts TLS, so the probe hangs. A closed port
// would be refused at once and would not exercise the time limit.
TEST_F(UpdateTest, AProbeThatNeverAnswersEndsTheCheckAfterOneSecond)
{
    QTcpServer* mute = LoopbackHttpsServer::mute(nullptr);
    std::unique_ptr<QTcpServer> owner(mute);
    updateServices().endpoints.probe = QStringLiteral("https://127.0.0.1:%1/").arg(mute->serverPort());
    server.answer(QStringLiteral("/menu/Quorvel.appcast"), feed(QStringLiteral("1.1.2")));

    QElapsedTimer clock;
    clock.start();
    GlobalMethodes::CheckUpdate(true);
    ASSERT_TRUE(waitFor([this] { return !messages.isEmpty(); }, 4000));
    // The lower bound sits just under one second to allow for timer rounding; the upper one leaves
    // room for a slow machine but stays well below the wait of 4000 ms.
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_LE(clock.elapsed(), 2500);
    EXPECT_EQ(messages, QStringList{failure(PropsandMethods::CheckFailure::NoNetwork)});
    EXPECT_TRUE(server.requests().isEmpty()); // the feed was never asked

    messages.clear();
    PropsandMethods::startCheck(false, updateServices().endpoints.startupFeed);
    // Longer than the one-second limit of the probe, so a message would have appeared by now if
    // the start-up check gave one.
    settle(1500);
    EXPECT_TRUE(messages.isEmpty());
}

// The application ends while checks still wait for their probes: their connection ends while
// the application still stands, so the end neither crashes nor prints anything. The test runs
// again as a child of itself, whose end is what is judged.
TEST_F(UpdateTest, AnApplicationEndingDuringChecksEndsQuietly)
{
    static const char* const inChild = "QUORVEL_ENDS_DURING_CHECKS";
    // The variable is set only for the child process, so the parent takes the branch below and
    // does not start children endlessly.
    if (qEnvironmentVariableIsSet(inChild)) {
        std::vector<std::unique_ptr<QTcpServer>> mutes;
        for (int i = 0; i < 3; ++i) {
            mutes.emplace_back(LoopbackHttpsServer::mute(nullptr));
            updateServices().endpoints.probe = QStringLiteral("https://127.0.0.1:%1/").arg(mutes.back()->serverPort());
            // Checks 0 and 2 run as from the menu and check 1 as at start-up, so both kinds are
            // pending at the end.
            PropsandMethods::startCheck(i % 2 == 0, updateServices().endpoints.menuFeed);
        }
        // Returning too early would end the application before the probes had connected. mute()
        // makes each accepted socket a child of its server, so a child socket proves that the
        // connection stands.
        ASSERT_TRUE(waitFor([&] {
            return std::all_of(mutes.begin(), mutes.end(),
                               [](const auto& mute) { return !mute->template findChildren<QTcpSocket*>().isEmpty(); });
        }));
        return;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(inChild), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    // Warnings go to the error output, so both channels are read as one text.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The filter runs just this test in the child, which is why the summary line searched for
    // below speaks of exactly one test.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromUtf8(test->test_suite_name()),
                                                           QString::fromUtf8(test->name()))});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    // A crash while the application is torn down comes after the test itself has passed, so it
    // shows only in the exit status and code.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    const QString passed = QStringLiteral("[  PASSED  ] 1 test.");
    const qsizetype at = output.indexOf(passed);
    ASSERT_GE(at, 0) << output.toStdString();
    // Google Test prints its summary before main() finishes, so whatever follows that line was
    // printed during the shutdown and must be blank.
    EXPECT_EQ(output.mid(at + passed.size()).trimmed().toStdString(), std::string()) << "printed at its end";
}

// Here the probe succeeds and the feed stays silent, so the longer limit of the feed applies and
// the failure is NoAnswerInTime, not NoNetwork.
TEST_F(UpdateTest, AFeedThatNeverAnswersEndsTheCheckAfterFiveSeconds)
{
    server.answer(QStringLiteral("/menu/Quorvel.appcast"), LoopbackHttpsServer::Answer{200, {}, {}, true});
    QElapsedTimer clock;
    clock.start();
    GlobalMethodes::CheckUpdate(true);
    // The wait of 9000 ms is longer than the upper bound, so a check that ends late is caught by
    // the time comparison with its duration shown.
    ASSERT_TRUE(waitFor([this] { return !messages.isEmpty(); }, 9000));
    EXPECT_GE(clock.elapsed(), 4900);
    EXPECT_LE(clock.elapsed(), 7000);
    EXPECT_EQ(messages, QStringList{failure(PropsandMethods::CheckFailure::NoAnswerInTime)});
}

// Runs every bad feed twice: from the menu, where exactly one message of the expected kind must
// appear, and as at start-up, where nothing may. Neither may open an offer.
TEST_F(UpdateTest, RefusedAnswersAreToldFromTheMenuOnlyAndOfferNothing)
{
    const QString closed = QStringLiteral("https://127.0.0.1:%1/Quorvel.appcast").arg(LoopbackHttpsServer::closedPort());
    const QString plainHttp = QStringLiteral("http://127.0.0.1:%1/Quorvel.appcast").arg(LoopbackHttpsServer::closedPort());
    // The error answers carry a well-formed feed with a newer version, so only the status can be
    // the reason to refuse them.
    server.answer(QStringLiteral("/404"), LoopbackHttpsServer::Answer{404, feed(QStringLiteral("9.0.0")), {}, false});
    server.answer(QStringLiteral("/500"), LoopbackHttpsServer::Answer{500, feed(QStringLiteral("9.0.0")), {}, false});
    server.answer(QStringLiteral("/to-http"),
                  LoopbackHttpsServer::Answer{302, {}, {{"Location", plainHttp.toUtf8()}}, false});
    server.answer(QStringLiteral("/noversion"), QByteArray("<rss><releaseurl>https://h/n</releaseurl></rss>"));
    server.answer(QStringLiteral("/http-file"),
                  feed(QStringLiteral("9.0.0"), notesAt() + QStringLiteral("<file>http://h/q.deb</file>")));
    server.answer(QStringLiteral("/http-notes"),
                  feed(QStringLiteral("9.0.0"), QStringLiteral("<releaseurl>http://h/n.html</releaseurl><file>https://h/q.deb</file>")));
    server.answer(QStringLiteral("/huge"), QByteArray(2 * 1024 * 1024, 'x'));
    struct Case
    {
        QString feed;
        PropsandMethods::CheckFailure expected;
    };
    // A plain http address given as the feed is NotSecure, but an https feed that redirects to it
    // counts as NotAFeed. The insecure links inside a feed are also NotSecure, whether they lead
    // to the file or to the notes.
    const QList<Case> cases{
        {server.url(QStringLiteral("/404")), PropsandMethods::CheckFailure::NotAFeed},
        {server.url(QStringLiteral("/500")), PropsandMethods::CheckFailure::NotAFeed},
        {server.url(QStringLiteral("/to-http")), PropsandMethods::CheckFailure::NotAFeed},
        {server.url(QStringLiteral("/huge")), PropsandMethods::CheckFailure::NotAFeed},
        {server.url(QStringLiteral("/noversion")), PropsandMethods::CheckFailure::NoVersion},
        {server.url(QStringLiteral("/http-file")), PropsandMethods::CheckFailure::NotSecure},
        {server.url(QStringLiteral("/http-notes")), PropsandMethods::CheckFailure::NotSecure},
        {plainHttp, PropsandMethods::CheckFailure::NotSecure},
        {closed, PropsandMethods::CheckFailure::NoNetwork},
    };
    for (const Case& c : cases) {
        messages.clear();
        PropsandMethods::startCheck(true, c.feed);
        ASSERT_TRUE(waitFor([this] { return !messages.isEmpty(); })) << c.feed.toStdString();
        EXPECT_EQ(messages, QStringList{failure(c.expected)}) << c.feed.toStdString();
        EXPECT_EQ(WindowSparkleShowUpdate::existing(), nullptr) << c.feed.toStdString();

        messages.clear();
        const qsizetype asked = server.requests().size();
        PropsandMethods::startCheck(false, c.feed);
        // A check that reaches the server makes two requests, the probe and the feed, so the count
        // must rise by two. For addresses outside this server that cannot happen and the wait just
        // runs out, which is why its result is not tested.
        waitFor([&] { return server.requests().size() > asked + 1; }, 1500);
        settle(300);
        EXPECT_TRUE(messages.isEmpty()) << "start-up: " << c.feed.toStdString();
        EXPECT_EQ(WindowSparkleShowUpdate::existing(), nullptr);
    }
    EXPECT_TRUE(upToDate.isEmpty());
}

TEST_F(UpdateTest, ARedirectToHttpsIsFollowed)
{
    // Only the target names a version. The up-to-date message for 1.1.2 therefore proves that the
    // redirect was followed and the moved feed was read.
    server.answer(QStringLiteral("/menu/Quorvel.appcast"),
                  LoopbackHttpsServer::Answer{301, {}, {{"Location", server.url(QStringLiteral("/moved.appcast")).toUtf8()}}, false});
    server.answer(QStringLiteral("/moved.appcast"), feed(QStringLiteral("1.1.2")));
    GlobalMethodes::CheckUpdate(true);
    ASSERT_TRUE(waitFor([this] { return !upToDate.isEmpty(); }));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(UpdateTest, AServerOutsideTheTrustedAuthoritiesIsNotBelieved)
{
    // Without the test authority the server's certificate has no trusted issuer and the TLS
    // handshake fails. The user is told the same as for no connection, and version 9.0.0 is not
    // offered.
    updateServices().extraCaCertificates.clear();
    server.answer(QStringLiteral("/menu/Quorvel.appcast"), feed(QStringLiteral("9.0.0"), notesAt()));
    GlobalMethodes::CheckUpdate(true);
    ASSERT_TRUE(waitFor([this] { return !messages.isEmpty(); }));
    EXPECT_EQ(messages, QStringList{failure(PropsandMethods::CheckFailure::NoNetwork)});
    EXPECT_EQ(WindowSparkleShowUpdate::existing(), nullptr);
}

// The feed itself is fine, so the offer opens first and closes only when its notes fail to load.
// From the menu this is told; at start-up the window goes without a word.
TEST_F(UpdateTest, ReleaseNotesThatCannotBeFetchedCloseTheOffer)
{
    const QString notes = QStringLiteral("https://127.0.0.1:%1/notes.html").arg(LoopbackHttpsServer::closedPort());
    const QByteArray body = feed(QStringLiteral("1.2.0"), QStringLiteral("<releaseurl>%1</releaseurl><file>https://h/q.deb</file>").arg(notes));
    server.answer(QStringLiteral("/menu/Quorvel.appcast"), body);
    server.answer(QStringLiteral("/startup/Quorvel.appcast"), body);
    for (bool fromMenu : {true, false}) {
        messages.clear();
        PropsandMethods::startCheck(fromMenu, fromMenu ? updateServices().endpoints.menuFeed : updateServices().endpoints.startupFeed);
        ASSERT_TRUE(waitFor([] { return WindowSparkleShowUpdate::existing() != nullptr; }));
        QPointer<WindowSparkleShowUpdate> w = WindowSparkleShowUpdate::existing();
        ASSERT_TRUE(waitFor([&w] {
            // Deferred deletions are carried out on each poll, so the pointer turns null as soon
            // as the closed window has asked to be deleted.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return w.isNull();
        }));
        EXPECT_EQ(messages, fromMenu ? QStringList{QStringLiteral("Could not connect with the update server.")} : QStringList{});
    }
}

// Unlike a feed, notes with status 404 are not refused: the server did answer, so its page is
// shown and the offer stays open.
TEST_F(UpdateTest, AnErrorPageOfTheReleaseNotesIsStillShown)
{
    server.answer(QStringLiteral("/gone.html"), LoopbackHttpsServer::Answer{404, "<html><body>Page gone</body></html>", {}, false});
    server.answer(QStringLiteral("/menu/Quorvel.appcast"),
                  feed(QStringLiteral("1.2.0"), QStringLiteral("<releaseurl>%1</releaseurl><file>https://h/q.deb</file>")
                                                    .arg(server.url(QStringLiteral("/gone.html")))));
    GlobalMethodes::CheckUpdate(true);
    ASSERT_TRUE(waitFor([] { return WindowSparkleShowUpdate::existing() != nullptr; }));
    QPointer<WindowSparkleShowUpdate> w = WindowSparkleShowUpdate::existing();
    ASSERT_TRUE(waitFor([w] { return w && w->HTMLViewerUpdateInfo()->toPlainText().contains(QStringLiteral("Page gone")); }));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(UpdateTest, ReleaseNotesFetchNothingAndOpenOnlyWebLinksInTheBrowser)
{
    ReleaseNotesBrowser browser;
    browser.showPage("<html><body><img src=\"file:///etc/hostname\"><img src=\"https://h/p.png\">"
                     "<a href=\"more.html\">more</a></body></html>",
                     QUrl(QStringLiteral("https://h/notes/1.html")));
    // An invalid variant means that nothing was loaded. Local files and web addresses are both
    // refused, so showing the notes reads no file and sends no request.
    EXPECT_FALSE(browser.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/hostname"))).isValid());
    EXPECT_FALSE(browser.loadResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("https://h/s.css"))).isValid());
    for (const char* link : {"more.html", "https://other/x", "file:///etc/passwd", "javascript:alert(1)", "mailto:a@b"})
        emit browser.anchorClicked(QUrl(QString::fromUtf8(link)));
    EXPECT_EQ(browsed, (QStringList{QStringLiteral("https://h/notes/more.html"), QStringLiteral("https://other/x")}));
    // Still empty after the clicks, so following a link has not moved the notes view itself to
    // another page.
    EXPECT_EQ(browser.source(), QUrl());
}

// The distances to the right and bottom edges stay the same. For Download, 600 - (452 + 128) and
// 1200 - (1052 + 128) are both 20, and 370 - (335 + 20) and 800 - (765 + 20) are both 15.
TEST_F(UpdateTest, TheOfferWindowKeepsItsButtonsInTheCornerWhenResized)
{
    WindowSparkleShowUpdate* w = WindowSparkleShowUpdate::instance();
    EXPECT_EQ(w->size(), QSize(600, 370));
    EXPECT_EQ(w->ButtonDownload()->geometry(), QRect(452, 335, 128, 20));
    EXPECT_TRUE(w->ButtonDownload()->isDefault());
    w->resize(1300, 900); // beyond the maximum
    EXPECT_EQ(w->size(), QSize(1200, 800));
    EXPECT_EQ(w->ButtonSkipUpdate()->geometry(), QRect(930, 765, 110, 20));
    EXPECT_EQ(w->ButtonDownload()->geometry(), QRect(1052, 765, 128, 20));
    // The notes take up the growth in both directions: they end at 114 + 1066 = 1180, level with
    // Download's right edge, and at 94 + 659 = 753, 12 above the buttons.
    EXPECT_EQ(w->HTMLViewerUpdateInfo()->geometry(), QRect(114, 94, 1066, 659));
    EXPECT_EQ(w->LabelStatus()->geometry(), QRect(114, 10, 1075, 25));
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

} // namespace
