/*
 * Follows documents from the moment they are opened to the batch that is processed, within one
 * process and between two. Rules decide which paths of a file or folder are queued in
 * GlobalMethodes::globalfolderItem, a timer then hands the queue to a sink as one list, and
 * SingleInstance carries paths from a later process to the first over a local socket. Its message
 * is the mark QRV1, a big-endian 32-bit body length and a body holding a count and the paths. The
 * tests go from pure functions through instances in one process to real processes.
 */
#include "app/App.h"
#include "app/GlobalMethodes.h"
#include "app/LaunchHandOver.h"
#include "app/MainWindowHooks.h"
#include "app/OpenDocumentRules.h"
#include "platform/KnownFolders.h"
#include "platform/SingleInstance.h"
#include "support/TestApplication.h"
#include "wiring/StartUp.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QtEndian>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QTimer>
#include <memory>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <sys/stat.h>

namespace {

void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("x");
}

TEST(OpenDocumentRules, FolderCases)
{
    struct Case
    {
        const char* name;
        QStringList entries; // "dir/" makes a folder
        QStringList added;
    };
    const Case cases[] = {
        {"one photo alone is added", {QStringLiteral("a.jpg")}, {QStringLiteral("a.jpg")}},
        {"a photo beside a hidden entry", {QStringLiteral("a.jpg"), QStringLiteral(".DS_Store")}, {QStringLiteral("a.jpg")}},
        {"only a hidden entry", {QStringLiteral(".hidden.jpg")}, {}},
        {"sub-folders are never entered",
         {QStringLiteral("sub/b.jpg"), QStringLiteral("sub/c.jpg"), QStringLiteral("a.png")},
         {QStringLiteral("a.png")}},
        {"any extension, in name order",
         {QStringLiteral("z.dng"), QStringLiteral("b.txt"), QStringLiteral("m.heic")},
         {QStringLiteral("b.txt"), QStringLiteral("m.heic"), QStringLiteral("z.dng")}},
        {"empty folder", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so entries of one case cannot show up in the next.
        QTemporaryDir dir;
        for (const QString& e : c.entries)
            touch(dir.filePath(e));
        // The rules return absolute paths, and the comparison covers their order as well.
        QStringList expected;
        for (const QString& a : c.added)
            expected << QDir(dir.path()).absoluteFilePath(a);
        EXPECT_EQ(OpenDocumentRules::itemsToQueue(dir.path()), expected);
    }
}

TEST(OpenDocumentRules, FilesMissingItemsAndPipes)
{
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("x.tif")));
    // A file given directly comes back as it is. Its .tif ending is not in the media list, so the
    // extension is not what decides here.
    EXPECT_EQ(OpenDocumentRules::itemsToQueue(dir.filePath(QStringLiteral("x.tif"))),
              QStringList{dir.filePath(QStringLiteral("x.tif"))});
    EXPECT_TRUE(OpenDocumentRules::itemsToQueue(dir.filePath(QStringLiteral("gone.jpg"))).isEmpty());
    EXPECT_TRUE(OpenDocumentRules::itemsToQueue(QString()).isEmpty());
    // A named pipe in a folder is no document: reading it would block the tools.
    const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("p.jpg")));
    // The pipe has a picture's name, so only its file type can exclude it. The ordinary file
    // beside it shows that the rest of the folder is still taken.
    ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
    EXPECT_EQ(OpenDocumentRules::itemsToQueue(dir.path()), QStringList{dir.filePath(QStringLiteral("x.tif"))});
}

// Replaces the receiver of launch batches with a recorder. Queue, hooks and sink are global, so
// they are reset before each test. A test can set a callback that runs in the middle of a batch.
class LaunchHandOverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GlobalMethodes::resetModuleState();
        MainWindowHooks::reset();
        LaunchHandOver::setBatchSink([this](const QStringList& items) {
            // Recorded before the callback runs, so the batch is kept whatever the callback does
            // to the queue.
            batches << items;
            if (during)
                during();
        });
    }
    void TearDown() override
    {
        // The sink points into this object and must be gone before it is destroyed, or a late
        // firing would call into freed memory.
        LaunchHandOver::setBatchSink(nullptr);
        GlobalMethodes::resetModuleState();
    }
    QList<QStringList> batches;
    std::function<void()> during;
};

TEST_F(LaunchHandOverTest, CommandLineDocumentsGoOutAsOneListAfterOneSecond)
{
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("a.jpg")));
    touch(dir.filePath(QStringLiteral("b.jpg")));
    const QStringList paths = StartUp::documentArguments(
        {QStringLiteral("quorvel"), dir.filePath(QStringLiteral("a.jpg")), dir.filePath(QStringLiteral("b.jpg"))});
    // Started before the documents are opened, so the measured time can never be shorter than the
    // timer's own delay.
    QElapsedTimer clock;
    clock.start();
    StartUp::openDocuments(paths);
    EXPECT_TRUE(LaunchHandOver::isArmed());
    // Looks once at 0.8 seconds, when nothing may have gone out yet, and then waits for the batch.
    QTest::qWait(800);
    EXPECT_TRUE(batches.isEmpty());
    QTest::qWaitFor([&] { return !batches.isEmpty(); }, 2000);
    EXPECT_GE(clock.elapsed(), 1000);
    ASSERT_EQ(batches.size(), 1);
    EXPECT_EQ(batches[0], paths);
    // Handing over empties the queue, so the same paths are not sent again.
    EXPECT_TRUE(GlobalMethodes::globalfolderItem.isEmpty());
    // Longer than one full delay, so a repeating timer would have fired a second time by now.
    QTest::qWait(1100);
    EXPECT_EQ(batches.size(), 1); // the timer does not rearm itself
}

TEST_F(LaunchHandOverTest, ArrivalsDuringABatchWaitForTheNextFiring)
{
    GlobalMethodes::globalfolderItem = {QStringLiteral("/one.jpg")};
    during = [this] {
        during = nullptr;
        GlobalMethodes::globalfolderItem.append(QStringLiteral("/two.jpg")); // opened while the batch runs
    };
    // Called by hand, so no time has to pass. The queue has to be emptied before the sink runs: if
    // it were cleared afterwards, the path appended during the batch would be lost.
    LaunchHandOver::fire();
    ASSERT_EQ(batches.size(), 1);
    EXPECT_EQ(batches[0], QStringList{QStringLiteral("/one.jpg")});
    EXPECT_EQ(GlobalMethodes::globalfolderItem, QStringList{QStringLiteral("/two.jpg")});
    LaunchHandOver::fire();
    ASSERT_EQ(batches.size(), 2);
    EXPECT_EQ(batches[1], QStringList{QStringLiteral("/two.jpg")});
    LaunchHandOver::fire(); // nothing waiting: no empty batch
    EXPECT_EQ(batches.size(), 2);
}

TEST_F(LaunchHandOverTest, AFolderThatAddsNothingStillArmsAndMissingItemsDoNot)
{
    int arms = 0;
    // Counts requests to arm instead of starting a timer.
    MainWindowHooks::armLaunchTimer = [&] { ++arms; };
    QTemporaryDir empty;
    App::instance()->Event_OpenDocument(empty.path());
    EXPECT_EQ(arms, 1);
    EXPECT_TRUE(GlobalMethodes::globalfolderItem.isEmpty());
    App::instance()->Event_OpenDocument(empty.filePath(QStringLiteral("nothing.jpg")));
    // A path that does not exist adds nothing and must not arm either, so the count stays at 1.
    EXPECT_EQ(arms, 1);
}

TEST(SingleInstance, MessagesSurviveAnyPath)
{
    // A space, a letter outside ASCII, a leading dash and a line break: each would be damaged by a
    // format that splits on separators or reads options.
    const QStringList paths{QStringLiteral("/a b/ü.jpg"), QStringLiteral("-x.jpg"), QStringLiteral("/c\n.jpg")};
    const QByteArray message = SingleInstance::encode(paths);
    bool complete = false;
    EXPECT_EQ(SingleInstance::decode(message, &complete), paths);
    EXPECT_TRUE(complete);
    // One byte short. The flag, not the returned list, tells whether the message was whole.
    SingleInstance::decode(message.left(message.size() - 1), &complete);
    EXPECT_FALSE(complete);
    SingleInstance::decode(QByteArray("garbage"), &complete);
    EXPECT_FALSE(complete);
}

TEST(SingleInstance, ASecondInstanceHandsItsDocumentsToTheFirst)
{
    QTemporaryDir dir;
    // A full path used as the socket name keeps the socket inside the temporary folder, away from
    // an instance in real use.
    const QString name = dir.filePath(QStringLiteral("instance.socket"));
    SingleInstance first(name);
    // Nobody runs yet.
    EXPECT_FALSE(first.forward({QStringLiteral("/x.jpg")}, 300));
    ASSERT_TRUE(first.listen());
    // Connected before anything is sent, so no signal can be missed.
    QSignalSpy received(&first, &SingleInstance::documentsReceived);

    // Forward from a worker thread so the listening side keeps serving events.
    std::atomic<bool> done{false};
    // A plain bool is enough: the thread writes it before it ends, and it is read only after
    // join().
    bool result = false;
    const QString photo = dir.filePath(QStringLiteral("c.jpg"));
    touch(photo);
    std::thread t([&] {
        // Made inside the thread because Qt ties an object and its sockets to the thread that
        // creates them.
        SingleInstance c(name);
        result = c.forward({photo}, 3000);
        done = true;
    });
    // Keeps the event loop running so that the first instance can accept and read. Joining
    // straight away would stop it while the sender waits. The 5000 ms outlast the sender's own
    // limit of 3000.
    QTest::qWaitFor([&] { return done.load(); }, 5000);
    t.join();
    EXPECT_TRUE(result);
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.at(0).at(0).toStringList(), QStringList{photo});
}

// Builds a raw message by hand. The declared length is separate from the body, so a test can
// announce a size that the body does not have.
QByteArray framed(const QByteArray& body, quint32 declared)
{
    QByteArray message("QRV1");
    const quint32 size = qToBigEndian(declared);
    // The number is already in big-endian order, so its bytes are appended just as they lie in
    // memory.
    message.append(reinterpret_cast<const char*>(&size), sizeof size);
    return message + body;
}

QByteArray bigEndian(quint32 value)
{
    const quint32 v = qToBigEndian(value);
    // This constructor copies the four bytes, so returning them from a local variable is fine. The
    // value 3 becomes 00 00 00 03.
    return QByteArray(reinterpret_cast<const char*>(&v), sizeof v);
}

// The process's largest address space so far, from the kernel's own count.
qint64 peakAddressSpaceKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The line holds a label, padding, a number and a unit. The seven characters of the label
        // are cut off, the padding trimmed and the first word taken as the number. A result of -1
        // means that the value is not available.
        if (line.startsWith("VmPeak:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Twelve bytes that claim a quarter of a thousand million paths are refused before any room is
// made for them.
TEST(SingleInstance, AHugeCountInATinyMessageReservesNothing)
{
    // The peak never goes down, so even room that is reserved and released at once would show in
    // the difference.
    const qint64 before = peakAddressSpaceKiB();
    if (before < 0)
        GTEST_SKIP() << "no /proc/self/status";
    // The body holds the count and nothing else, so even a count of 2 cannot be true.
    for (quint32 count : {0x0FFFFFFFu, 0x7FFFFFFFu, 0xFFFFFFFEu, 2u}) {
        const QByteArray message = framed(bigEndian(count), 4);
        ASSERT_EQ(message.size(), 12);
        // Starts as true, so the decoder has to clear it itself.
        bool complete = true;
        EXPECT_TRUE(SingleInstance::decode(message, &complete).isEmpty()) << count;
        EXPECT_FALSE(complete) << count;
        EXPECT_TRUE(SingleInstance::isMalformed(message)) << count;
    }
    // The unit is KiB, so the limit is 64 MiB and leaves room for ordinary allocations. At just
    // one byte per path, the count 0x0FFFFFFF would already take about 256 MiB.
    EXPECT_LT(peakAddressSpaceKiB() - before, 64 * 1024);
}

TEST(SingleInstance, HostileMessagesAreRefusedNotTrusted)
{
    struct Case
    {
        const char* name;
        QByteArray message;
    };
    // The explicit length keeps the zero bytes; built from a plain C string, the array would end
    // at the first one.
    const QByteArray oneString = bigEndian(2) + QByteArray("\0/\0a", 4); // "/a" in UTF-16
    const Case cases[] = {
        {"a count of four thousand million paths", framed(bigEndian(0xFFFFFFFFu), 4)},
        {"more paths counted than the body can hold", framed(bigEndian(3) + oneString, 10)},
        {"a path longer than the body", framed(bigEndian(1) + bigEndian(1000), 8)},
        {"a path of an odd number of bytes", framed(bigEndian(1) + bigEndian(3) + QByteArray("abc"), 11)},
        {"a body larger than any message", framed({}, 0x7FFFFFFFu)},
        {"another program's bytes", QByteArray("GET / HTTP/1.1\r\n\r\n")},
        {"an empty body", framed({}, 0)},
        {"bytes after the list", framed(bigEndian(1) + oneString + QByteArray("xy"), 14)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool complete = true;
        EXPECT_TRUE(SingleInstance::decode(c.message, &complete).isEmpty());
        EXPECT_FALSE(complete);
        // Stronger than not complete: a message cut short is incomplete too but may still become
        // valid, whereas these cannot, whatever follows.
        EXPECT_TRUE(SingleInstance::isMalformed(c.message));
    }
    // A message still arriving is not refused.
    const QByteArray good = SingleInstance::encode({QStringLiteral("/a b.jpg")});
    for (qsizetype n : {qsizetype(0), qsizetype(2), qsizetype(7), good.size() - 1})
        EXPECT_FALSE(SingleInstance::isMalformed(good.left(n))) << n;
    EXPECT_FALSE(SingleInstance::isMalformed(good));

    // A writer of such bytes is cut off at once, and the instance keeps serving.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("i.socket"));
    SingleInstance instance(name);
    ASSERT_TRUE(instance.listen());
    QSignalSpy received(&instance, &SingleInstance::documentsReceived);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLocalSocket hostile;
        hostile.connectToServer(name);
        ASSERT_TRUE(hostile.waitForConnected(2000));
        hostile.write(c.message);
        hostile.flush();
        // The refusal shows as a closed connection. Both ends live in this thread, so the wait has
        // to run the event loop for the server to read and hang up.
        EXPECT_TRUE(QTest::qWaitFor([&] { return hostile.state() == QLocalSocket::UnconnectedState; }, 3000));
    }
    // Checked after all the cases, so no message among them delivered anything, and the same
    // instance went through them all.
    EXPECT_EQ(received.count(), 0);
    EXPECT_TRUE(instance.isListening());
}

TEST(SingleInstance, OnlyExistingAbsolutePathsAreOpened)
{
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("a.jpg"));
    touch(photo);
    const QString folder = dir.filePath(QStringLiteral("folder"));
    QDir().mkpath(folder);
    const QString previous = QDir::currentPath();
    // From this folder the relative a.jpg does exist, so it is refused for being relative and not
    // for being missing.
    QDir::setCurrent(dir.path());
    // Besides the plain cases, the path with a zero character would name the existing photo to C
    // functions, which stop at the zero, and the last one is longer than the 4096 bytes Linux
    // allows for a path.
    const QStringList offered{
        photo,
        QStringLiteral("a.jpg"), // relative: would depend on where the running instance started
        folder,
        dir.filePath(QStringLiteral("missing.jpg")),
        QString(),
        photo + QChar(0) + QStringLiteral("x"),
        QStringLiteral("/") + QString(5000, QLatin1Char('a')),
    };
    // Folders are accepted like files, and the order offered is kept.
    EXPECT_EQ(SingleInstance::acceptedPaths(offered), (QStringList{photo, folder}));
    // Put back before the temporary folder is deleted, as later tests share the process's current
    // folder.
    QDir::setCurrent(previous);

    // Through the socket: a message delivers only what exists.
    const QString name = dir.filePath(QStringLiteral("i.socket"));
    SingleInstance instance(name);
    ASSERT_TRUE(instance.listen());
    QSignalSpy received(&instance, &SingleInstance::documentsReceived);
    std::atomic<bool> done{false};
    bool result = false;
    std::thread t([&] {
        SingleInstance c(name);
        result = c.forward({dir.filePath(QStringLiteral("missing.jpg")), photo}, 3000);
        done = true;
    });
    QTest::qWaitFor([&] { return done.load(); }, 5000);
    t.join();
    // True although one path was dropped: the result tells that the message was delivered, not how
    // many paths were accepted.
    EXPECT_TRUE(result);
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.at(0).at(0).toStringList(), QStringList{photo});
}

TEST(SingleInstance, TheSocketIsNeverInAFolderOthersCanWriteTo)
{
    // Without a usable runtime folder the private temporary folder takes its place.
    const QString fallback = SingleInstance::serverNameIn(QString());
    const QString temporary = KnownFolders::privateTemporaryPath();
    ASSERT_FALSE(temporary.isEmpty());
    EXPECT_EQ(QFileInfo(fallback).absolutePath(), temporary);
    EXPECT_TRUE(QFileInfo(fallback).fileName().startsWith(QStringLiteral("com.brenmoor.quorvel-")));

    QTemporaryDir dir;
    EXPECT_EQ(QFileInfo(SingleInstance::serverNameIn(dir.path())).absolutePath(), dir.path());
    SingleInstance instance(SingleInstance::serverNameIn(dir.path()));
    ASSERT_TRUE(instance.listen());
    struct stat st {};
    // Read after listen(), because the socket file exists only from then on.
    ASSERT_EQ(::stat(QFile::encodeName(SingleInstance::serverNameIn(dir.path())).constData(), &st), 0);
    // 077 selects the permission bits of the group and of others. Connecting to a socket file on
    // Linux needs write permission, so with none of these bits set only the owner gets in.
    EXPECT_EQ(st.st_mode & 077, 0u) << "other users can connect";
}

TEST(SingleInstance, ALeftoverSocketIsReplaced)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("stale.socket"));
    // A file at this path makes binding a socket fail with address in use, so listen() has to
    // clear it away.
    touch(name); // a dead instance's file
    SingleInstance instance(name);
    EXPECT_TRUE(instance.listen());
    EXPECT_TRUE(instance.isListening());
}

TEST(SingleInstance, OnlyOneClaimsTheFirstPlaceUntilItEnds)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("q.socket"));
    // Held by pointer so that it can be ended in the middle of the test while the second one lives
    // on.
    auto first = std::make_unique<SingleInstance>(name);
    SingleInstance second(name);
    // Claiming is separate from listening: the first instance holds its place throughout without
    // ever opening its socket.
    EXPECT_EQ(first->claim(), SingleInstance::Claim::First);
    EXPECT_EQ(second.claim(), SingleInstance::Claim::Other);
    EXPECT_EQ(second.claim(), SingleInstance::Claim::Other);
    EXPECT_EQ(first->claim(), SingleInstance::Claim::First); // asked again, still its own

    // A second waiting for a first that never listens goes on waiting; once the first is gone
    // it takes over.
    QElapsedTimer clock;
    clock.start();
    // Nobody listens but the place is taken, so the wait runs its full 200 ms and ends without a
    // delivery.
    EXPECT_FALSE(second.forwardToFirst({}, 200));
    EXPECT_EQ(second.claim(), SingleInstance::Claim::Other);
    first.reset();
    // Again false, since no one took the documents, but this time because the place is free. It
    // has to return early and not use up its 5000 ms.
    EXPECT_FALSE(second.forwardToFirst({}, 5000));
    // The clock covers both waits, so staying under 4000 shows that the second was cut short.
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_EQ(second.claim(), SingleInstance::Claim::First);

    // The folder does not exist, so no claim can be made at all. This has its own result, so a
    // caller can tell it from another instance being first.
    EXPECT_EQ(SingleInstance(dir.filePath(QStringLiteral("missing/q.socket"))).claim(),
              SingleInstance::Claim::Unavailable);
}

// Two starts at the same instant: exactly one stays and serves, every time.
TEST(SingleInstance, TwoStartsAtOnceGiveOneApplication)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/quorvel");
    if (!QFileInfo(program).isExecutable())
        GTEST_SKIP() << "the application is not built beside the tests";
    // Who wins depends on timing, so the race is run eight times, each in a new home so that
    // nothing is left from the round before.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        QTemporaryDir home;
        // Both processes get the same private home, so they meet each other and not an instance in
        // real use.
        const QProcessEnvironment env = TestSupport::privateHomeEnvironment(home.path());
        QProcess a;
        QProcess b;
        for (QProcess* p : {&a, &b}) {
            p->setProcessEnvironment(env);
            p->start(program, {});
        }
        ASSERT_TRUE(a.waitForStarted(5000));
        ASSERT_TRUE(b.waitForStarted(5000));
        // The second one ends once the first answers on the socket.
        const bool oneLeft = QTest::qWaitFor(
            [&] { return (a.state() == QProcess::NotRunning) != (b.state() == QProcess::NotRunning); }, 15000);
        // Comparing the two states with != is true only when exactly one process has stopped; both
        // running or both stopped fails.
        EXPECT_TRUE(oneLeft);
        // Looks again a little later, in case the remaining process ends shortly after the other.
        QTest::qWait(300);
        EXPECT_NE(a.state() == QProcess::Running, b.state() == QProcess::Running);
        QProcess& ended = a.state() == QProcess::NotRunning ? a : b;
        EXPECT_EQ(ended.exitCode(), 0);
        // Terminating the process that has already ended does nothing. Waiting for the other keeps
        // it from using the home folder while that is being deleted.
        for (QProcess* p : {&a, &b}) {
            p->terminate();
            p->waitForFinished(5000);
        }
    }
}

TEST(SingleInstance, ASecondQuorvelStartHandsOverAndEnds)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/quorvel");
    if (!QFileInfo(program).isExecutable())
        GTEST_SKIP() << "the application is not built beside the tests";
    QTemporaryDir home;
    const QProcessEnvironment env = TestSupport::privateHomeEnvironment(home.path());
    touch(home.filePath(QStringLiteral("c.jpg")));

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted(5000));
    const bool listening = QTest::qWaitFor(
        [&] {
            // The socket's appearance shows from outside that the first process is ready. Sockets
            // are not regular files, so the listing finds them only with the System filter.
            return !QDir(home.path()).entryList({QStringLiteral("com.brenmoor.quorvel-*.socket")}, QDir::System).isEmpty();
        },
        10000);
    ASSERT_TRUE(listening);

    QProcess second;
    second.setProcessEnvironment(env);
    // The argument is a relative name, so the working folder decides which file it means: the one
    // created above.
    second.setWorkingDirectory(home.path());
    second.start(program, {QStringLiteral("c.jpg")});
    // The second process is never told to stop, so its ending by itself is the sign that it handed
    // over.
    ASSERT_TRUE(second.waitForFinished(10000));
    // Checked along with the exit code, which means nothing after a crash.
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // The hand-over must not end or replace the instance that was already running.
    EXPECT_EQ(first.state(), QProcess::Running);

    first.terminate();
    first.waitForFinished(5000);
}

} // namespace
