#include "platform/FileMode.h"
#include "platform/SafeFileWrite.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList everything(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

struct stat statOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    return st;
}

// Both ways in: the whole content at once, and in pieces as a copy writes it.
TEST(SafeFileWrite, ARunOutOfSpaceKeepsTheOldFileAndTellsWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.txt"));
    ASSERT_TRUE(SafeFileWrite::replaceFile(path, "the old content"));
    const QByteArray content(1000, 'n');
    for (const qint64 limit : {qint64(0), qint64(100), qint64(content.size() - 1)}) {
        SCOPED_TRACE(limit);
        bool whole = true;
        bool pieces = true;
        QString why;
        QString piecesWhy;
        TestSupport::underFileSizeLimit(limit, [&] {
            whole = SafeFileWrite::replaceFile(path, content, &why);
            SafeFileWrite::Writer writer(path);
            for (int i = 0; i < content.size(); i += 250)
                writer.write(content.constData() + i, 250);
            pieces = writer.commit();
            piecesWhy = writer.errorString();
        });
        EXPECT_FALSE(whole);
        EXPECT_FALSE(pieces);
        EXPECT_EQ(why, QStringLiteral("File too large"));
        EXPECT_EQ(piecesWhy, QStringLiteral("File too large"));
        EXPECT_EQ(readAll(path), QByteArray("the old content"));
        EXPECT_EQ(everything(dir.path()), QStringList{QStringLiteral("file.txt")});
    }
    ASSERT_TRUE(SafeFileWrite::replaceFile(path, content));
    EXPECT_EQ(readAll(path), content);
    EXPECT_EQ(everything(dir.path()), QStringList{QStringLiteral("file.txt")});
}

TEST(SafeFileWrite, KeepingAnExistingFileRefusesAndLeavesNothingBehind)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept"));
    ASSERT_TRUE(SafeFileWrite::replaceFile(path, "first"));
    SafeFileWrite::Writer writer(path);
    ASSERT_TRUE(writer.write("second", 6));
    EXPECT_FALSE(writer.commit(SafeFileWrite::Writer::Existing::Keep));
    EXPECT_TRUE(writer.keptExisting());
    EXPECT_EQ(readAll(path), QByteArray("first"));
    EXPECT_EQ(everything(dir.path()), QStringList{QStringLiteral("kept")});
}

// The file that replaces another is that file to everyone who used it: the same mode bits and,
// as root, the same owner and group. A file new to the folder gets what the umask allows.
TEST(SafeFileWrite, TheReplacementKeepsModeOwnerAndGroup)
{
    QTemporaryDir dir;
    struct Case
    {
        mode_t mode;
    };
    for (const Case c : {Case{0640}, Case{0444}, Case{0600}, Case{02664}}) {
        SCOPED_TRACE(c.mode);
        const QString path = dir.filePath(QStringLiteral("m%1").arg(c.mode, 0, 8));
        ASSERT_TRUE(SafeFileWrite::replaceFile(path, "old"));
        const QByteArray native = QFile::encodeName(path);
        if (TestSupport::runningAsRoot()) {
            ASSERT_EQ(::chown(native.constData(), TestSupport::OrdinaryUid, TestSupport::OrdinaryGid), 0);
        }
        ASSERT_EQ(::chmod(native.constData(), c.mode), 0);
        const struct stat before = statOf(path);
        ASSERT_TRUE(SafeFileWrite::replaceFile(path, "new"));
        EXPECT_EQ(readAll(path), QByteArray("new"));
        const struct stat after = statOf(path);
        EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_NE(after.st_ino, before.st_ino); // replaced, not written over
    }

    const mode_t old = ::umask(027);
    const bool made = SafeFileWrite::replaceFile(dir.filePath(QStringLiteral("new")), "x");
    ::umask(old);
    ASSERT_TRUE(made);
    EXPECT_EQ(statOf(dir.filePath(QStringLiteral("new"))).st_mode & 07777, mode_t(0640));
}

// A write killed before its rename leaves its hidden file; the next write of that path removes
// it. What is not such a leftover stays: a write still at work in this process or in another
// one, another file's leftover, anything not a plain file, and names that only look alike.
TEST(SafeFileWrite, TheNextWriteRemovesWhatAKilledWriteLeft)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("set.xml"));
    ASSERT_TRUE(SafeFileWrite::replaceFile(path, "old"));
    const auto listing = [&] {
        QStringList names = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    };
    // The names a step adds to the folder.
    const auto added = [&](const std::function<void()>& step) {
        const QStringList before = listing();
        step();
        QStringList names = listing();
        for (const QString& name : before)
            names.removeAll(name);
        return names;
    };
    // A child that writes its hidden file and ends before the rename, as a killed save does.
    const auto killedWriter = [](const QString& of) {
        const pid_t child = ::fork();
        if (child == 0) {
            SafeFileWrite::Writer writer(of);
            ::_exit(writer.write("half", 4) ? 0 : 1);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    };
    const QStringList stale = added([&] {
        killedWriter(path);
        killedWriter(path);
    });
    ASSERT_EQ(stale.size(), 2) << stale.join(QLatin1Char(' ')).toStdString();
    const QStringList otherFiles = added([&] { killedWriter(dir.filePath(QStringLiteral("other.xml"))); });
    ASSERT_EQ(otherFiles.size(), 1);

    // Still at work: a writer of this process, and one of a process that still runs.
    SafeFileWrite::Writer ours(path);
    ASSERT_TRUE(ours.write("ours", 4));
    int release[2];
    ASSERT_EQ(::pipe(release), 0);
    pid_t running = -1;
    const QStringList atWork = added([&] {
        // Counted before the fork: the child may have made its file before the parent runs again.
        const qsizetype before = listing().size();
        running = ::fork();
        if (running == 0) {
            ::close(release[1]);
            SafeFileWrite::Writer writer(path);
            char c;
            (void)!::read(release[0], &c, 1); // until the test lets go
            ::_exit(0);
        }
        ::close(release[0]);
        EXPECT_TRUE(QTest::qWaitFor([&] { return listing().size() > before; }, 5000));
    });
    ASSERT_EQ(atWork.size(), 1);

    // Names that only look alike, and a folder named like a leftover.
    const QString dead = stale.first().section(QLatin1Char('.'), 3, 3).section(QLatin1Char('-'), 0, 0);
    for (const QString& name : {QStringLiteral(".set.xml.%1-abc"), QStringLiteral(".set.xml.%1-abcdefg"),
                                QStringLiteral(".set.xml.%1.abcdef"), QStringLiteral("set.xml.%1-abcdef"),
                                QStringLiteral(".set.xml.0%1-abcdef"), QStringLiteral(".set.xml.xml.%1-abcdef")}) {
        QFile f(dir.filePath(name.arg(dead)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral(".set.xml.%1-fo1der").arg(dead)));
    QStringList expected = listing();
    for (const QString& name : stale)
        expected.removeAll(name);

    ASSERT_TRUE(SafeFileWrite::replaceFile(path, "new"));
    EXPECT_EQ(readAll(path), QByteArray("new"));
    EXPECT_EQ(listing(), expected);

    ::close(release[1]);
    ::waitpid(running, nullptr, 0);
    ASSERT_TRUE(ours.commit());
    EXPECT_EQ(readAll(path), QByteArray("ours"));
}

} // namespace
