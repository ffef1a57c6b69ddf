/*
 * Runs the folder lookups against a throwaway cache root. SetUp points KnownFolders at a fresh
 * temporary directory and TearDown takes that override back, so the private temporary folder under
 * test lies below the fixture's own root. On this the cases check how the folder comes out, when
 * it is refused, which paths count as lying in it and how two paths are compared. The standard
 * folders are read outside the fixture, without the override.
 */
#include "platform/KnownFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class KnownFoldersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        KnownFolders::setCacheRootForTesting(root.path());
    }
    // The override is static state and would outlive the fixture. The directory behind it is
    // deleted together with root, so a later test would be left with a root that is gone.
    void TearDown() override { KnownFolders::setCacheRootForTesting(QString()); }
    QTemporaryDir root;
};

TEST_F(KnownFoldersTest, PrivateTemporaryFolderIsOwnedAndClosedAndNotTmp)
{
    const KnownFolders::TemporaryFolder folder = KnownFolders::privateTemporary();
    ASSERT_FALSE(folder.path.isEmpty()) << qPrintable(folder.error);
    EXPECT_TRUE(folder.path.endsWith(QStringLiteral("/com.brenmoor.quorvel/tmp")));
    EXPECT_NE(folder.path, QStringLiteral("/tmp"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder.path).constData(), &st), 0);
    // The mask drops the file type bits, so a directory of mode 040700 compares as 0700: open to
    // its owner and to nobody else.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(KnownFolders::privateTemporary().path, folder.path) << "stable across calls";
}

TEST_F(KnownFoldersTest, FolderWithWiderRightsOrALinkIsRefused)
{
    const QString tmp = root.path() + QStringLiteral("/com.brenmoor.quorvel/tmp");
    ASSERT_TRUE(QDir().mkpath(tmp));
    ::chmod(QFile::encodeName(tmp).constData(), 0755);
    KnownFolders::TemporaryFolder folder = KnownFolders::privateTemporary();
    EXPECT_TRUE(folder.path.isEmpty());
    EXPECT_FALSE(folder.error.isEmpty());

    // QFile::link does not replace an existing name, so the folder has to go first. The link's
    // target then gets 0700, which leaves the link itself as the reason for the refusal.
    ASSERT_TRUE(QDir(tmp).removeRecursively());
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), tmp));
    ::chmod(QFile::encodeName(elsewhere.path()).constData(), 0700);
    folder = KnownFolders::privateTemporary();
    EXPECT_TRUE(folder.path.isEmpty()) << "a symbolic link is never the private folder";
}

TEST_F(KnownFoldersTest, OnlyFilesDirectlyInThePrivateFolderCount)
{
    const QString tmp = KnownFolders::privateTemporary().path;
    ASSERT_FALSE(tmp.isEmpty());
    QDir().mkpath(tmp + QStringLiteral("/sub"));
    QTemporaryDir userTmp(QStringLiteral("/tmp/quorvel-user-XXXXXX"));
    // The row with "x" appended names a sibling folder, .../tmpx/IMG_5.jpg, which a bare prefix
    // comparison with .../tmp would wrongly accept.
    struct Case
    {
        QString path;
        bool expected;
    } cases[] = {
        {tmp + QStringLiteral("/IMG_1.jpg"), true},
        {tmp + QStringLiteral("/sub/IMG_2.jpg"), false},
        {QStringLiteral("/tmp/IMG_3.jpg"), false},
        {userTmp.path() + QStringLiteral("/IMG_4.jpg"), false},
        {tmp, false},
        {tmp + QStringLiteral("x/IMG_5.jpg"), false},
        {QString(), false},
    };
    for (const Case& c : cases) {
        QFile f(c.path);
        // Apart from the empty path and the folder itself, the files are really created, so a
        // false answer cannot come from a file that does not exist.
        if (!c.path.isEmpty() && c.path != tmp) {
            QDir().mkpath(QFileInfo(c.path).absolutePath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(c.path);
            f.close();
        }
        EXPECT_EQ(KnownFolders::liesDirectlyInPrivateTemporary(c.path), c.expected) << qPrintable(c.path);
    }
}

TEST_F(KnownFoldersTest, PathComparisonsAreExactAndSeparatorAware)
{
    const QString base = root.path();
    QDir().mkpath(base + QStringLiteral("/Photos"));
    QDir().mkpath(base + QStringLiteral("/PhotosOld"));
    QFile::link(base + QStringLiteral("/Photos"), base + QStringLiteral("/link"));
    EXPECT_TRUE(KnownFolders::isInside(base + QStringLiteral("/Photos/a.jpg"), base + QStringLiteral("/Photos")));
    // "PhotosOld" begins with "Photos", so the comparison has to stop at a separator.
    EXPECT_FALSE(KnownFolders::isInside(base + QStringLiteral("/PhotosOld/a.jpg"), base + QStringLiteral("/Photos")));
    EXPECT_FALSE(KnownFolders::samePath(base + QStringLiteral("/photos"), base + QStringLiteral("/Photos")));
    EXPECT_TRUE(KnownFolders::samePath(base + QStringLiteral("/link"), base + QStringLiteral("/Photos")));
    EXPECT_TRUE(KnownFolders::samePath(base + QStringLiteral("/Photos/../Photos/"), base + QStringLiteral("/Photos")));
}

TEST(KnownFolders, StandardFoldersAreAbsolute)
{
    for (const QString& path : {KnownFolders::preferences(), KnownFolders::applicationSupport(),
                                KnownFolders::pictures(), KnownFolders::desktop()})
        EXPECT_TRUE(QDir::isAbsolutePath(path)) << qPrintable(path);
    EXPECT_TRUE(KnownFolders::preferences().endsWith(QStringLiteral("/.config")));
}

} // namespace
