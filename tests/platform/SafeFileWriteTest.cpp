#include "platform/FileMode.h"
#include "platform/SafeFileWrite.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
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

} // namespace
