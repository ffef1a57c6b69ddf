/*
 * Checks where the application keeps its private temporary files and how paths are compared,
 * against real folders and links on disk. The fixture points the cache root at a throwaway folder,
 * so the private folder is made below it and each test starts with none. The tests cover its
 * creation, the refusal of an unsuitable folder already in its place, and which paths count as
 * lying directly in it. The last test runs without the fixture, as it asks only for standard
 * folders.
 */
#include "platform/SpecialFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class SpecialFoldersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, so no test runs without a folder of its own.
        ASSERT_TRUE(root.isValid());
        SpecialFolders::setCacheRootForTesting(root.path());
    }
    // Runs before the member root is destroyed, so the override ends while its folder still
    // exists.
    void TearDown() override { SpecialFolders::setCacheRootForTesting(QString()); }
    QTemporaryDir root;
};

TEST_F(SpecialFoldersTest, PrivateTemporaryFolderIsOwnedAndClosedAndNotTmp)
{
    const SpecialFolders::TemporaryFolder folder = SpecialFolders::privateTemporary();
    ASSERT_FALSE(folder.path.isEmpty()) << qPrintable(folder.error);
    EXPECT_TRUE(folder.path.endsWith(QStringLiteral("/com.brenmoor.quorvel/tmp")));
    EXPECT_NE(folder.path, QStringLiteral("/tmp"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder.path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The second call meets the folder the first one made and has to accept it.
    EXPECT_EQ(SpecialFolders::privateTemporary().path, folder.path) << "stable across calls";
}

TEST_F(SpecialFoldersTest, FolderWithWiderRightsOrALinkIsRefused)
{
    const QString tmp = root.path() + QStringLiteral("/com.brenmoor.quorvel/tmp");
    // Made ahead of the first call, so privateTemporary() finds a folder with mode 0755, open to
    // group and others, instead of making its own.
    ASSERT_TRUE(QDir().mkpath(tmp));
    ::chmod(QFile::encodeName(tmp).constData(), 0755);
    SpecialFolders::TemporaryFolder folder = SpecialFolders::privateTemporary();
    EXPECT_TRUE(folder.path.isEmpty());
    EXPECT_FALSE(folder.error.isEmpty());

    ASSERT_TRUE(QDir(tmp).removeRecursively());
    QTemporaryDir elsewhere;
    // The link takes the folder's name, and its target gets mode 0700, so the rights are in order
    // and only the link itself can cause the refusal.
    ASSERT_TRUE(QFile::link(elsewhere.path(), tmp));
    ::chmod(QFile::encodeName(elsewhere.path()).constData(), 0700);
    folder = SpecialFolders::privateTemporary();
    EXPECT_TRUE(folder.path.isEmpty()) << "a symbolic link is never the private folder";
}

TEST_F(SpecialFoldersTest, OnlyFilesDirectlyInThePrivateFolderCount)
{
    const QString tmp = SpecialFolders::privateTemporary().path;
    ASSERT_FALSE(tmp.isEmpty());
    QDir().mkpath(tmp + QStringLiteral("/sub"));
    QTemporaryDir userTmp(QStringLiteral("/tmp/quorvel-user-XXXXXX"));
    // The entry with "x" appended lies in ".../tmpx", which a bare prefix comparison with
    // ".../tmp" would wrongly accept.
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
        // The folder itself and the empty path can't be opened as files, so they are only asked
        // about.
        if (!c.path.isEmpty() && c.path != tmp) {
            QDir().mkpath(QFileInfo(c.path).absolutePath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(c.path);
            f.close();
        }
        EXPECT_EQ(SpecialFolders::liesDirectlyInPrivateTemporary(c.path), c.expected) << qPrintable(c.path);
    }
}

TEST_F(SpecialFoldersTest, PathComparisonsAreExactAndSeparatorAware)
{
    const QString base = root.path();
    QDir().mkpath(base + QStringLiteral("/Photos"));
    QDir().mkpath(base + QStringLiteral("/PhotosOld"));
    // Gives Photos a second name, which samePath() must resolve to the same folder.
    QFile::link(base + QStringLiteral("/Photos"), base + QStringLiteral("/link"));
    EXPECT_TRUE(SpecialFolders::isInside(base + QStringLiteral("/Photos/a.jpg"), base + QStringLiteral("/Photos")));
    EXPECT_FALSE(SpecialFolders::isInside(base + QStringLiteral("/PhotosOld/a.jpg"), base + QStringLiteral("/Photos")));
    EXPECT_FALSE(SpecialFolders::samePath(base + QStringLiteral("/photos"), base + QStringLiteral("/Photos")));
    EXPECT_TRUE(SpecialFolders::samePath(base + QStringLiteral("/link"), base + QStringLiteral("/Photos")));
    EXPECT_TRUE(SpecialFolders::samePath(base + QStringLiteral("/Photos/../Photos/"), base + QStringLiteral("/Photos")));
}

TEST(SpecialFolders, StandardFoldersAreAbsolute)
{
    for (const QString& path : {SpecialFolders::preferences(), SpecialFolders::applicationSupport(),
                                SpecialFolders::pictures(), SpecialFolders::desktop()})
        EXPECT_TRUE(QDir::isAbsolutePath(path)) << qPrintable(path);
    EXPECT_TRUE(SpecialFolders::preferences().endsWith(QStringLiteral("/.config")));
}

} // namespace
