// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "WriterFixture.h"

#include "batch/DestinationWriter.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Status
{
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

Status statusOf(const QString& file)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0) << file.toStdString();
    return {mode_t(st.st_mode & 07777), st.st_uid, st.st_gid};
}

std::string octal(mode_t mode)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04o", unsigned(mode));
    return text;
}

// Root may write anything, which is where copying a mode through Qt's permission flags goes
// wrong; as root the files are also given to another user, whom a save must not take them from.
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

const mode_t kModes[] = {0444, 0640, 0604, 0600, 0755, 02755};

class KeptModesTest : public WriterTest
{
protected:
    // The photo with its mode and, as root, another owner.
    QString photo(const QString& name, mode_t mode)
    {
        const QString file = picture("own/" + name, {"-EXIF:Artist=Before"});
        if (::geteuid() == 0) {
            EXPECT_EQ(::chown(QFile::encodeName(file).constData(), kOtherUser, kOtherGroup), 0);
        }
        EXPECT_EQ(::chmod(QFile::encodeName(file).constData(), mode), 0);
        return file;
    }

    void saveInPlaceKeeps(std::initializer_list<mode_t> modes);

    void expectKept(const QString& file, const Status& before)
    {
        const Status after = statusOf(file);
        EXPECT_EQ(octal(after.mode), octal(before.mode)) << file.toStdString();
        EXPECT_EQ(after.owner, before.owner) << file.toStdString();
        EXPECT_EQ(after.group, before.group) << file.toStdString();
    }
};

// The editors' save: ExifTool writes a hidden copy that then takes the photo's name. The photo,
// and the backup copy made of it first, keep the exact mode (set-id bits included), owner and
// group the photo had.
void KeptModesTest::saveInPlaceKeeps(std::initializer_list<mode_t> modes)
{
    settings.SwitchOptionsAllwaysBackup = true;
    for (const mode_t mode : modes) {
        SCOPED_TRACE(octal(mode));
        const QString name = QString::fromStdString("p" + octal(mode) + ".jpg");
        const QString file = photo(name, mode);
        const Status before = statusOf(file);

        const WriteOutcome outcome = DestinationWriter::write(
            file, PreservedDates::read(file),
            [](const QStringList& output, const QString& f) {
                return QStringList{"-EXIF:Artist=After"} + output + QStringList{"--", f};
            },
            DestinationWriter::WriteOptions::editorSave());
        ASSERT_TRUE(outcome.written()) << outcome.message.toStdString();
        EXPECT_EQ(tag(file, "-EXIF:Artist"), "After");
        expectKept(file, before);
        expectKept(path("own/Original_" + name), before);
    }
}

// Run as root here: its right to write anything must not show in the saved file's mode.
TEST_F(KeptModesTest, AnEditorSaveByRootKeepsThePhotosModeAndOwnerOnTheFileAndItsBackup)
{
    REQUIRE_EXIFTOOL();
    if (!TestSupport::runningAsRoot())
        GTEST_SKIP() << "needs root";
    saveInPlaceKeeps({0444, 0640, 0604, 0600, 0755, 02755});
}

// An ordinary user may save only what they may write; the read-only 0444 photo is refused.
TEST_F(KeptModesTest, AnEditorSaveByAnOrdinaryUserKeepsThePhotosMode)
{
    REQUIRE_EXIFTOOL();
    if (TestSupport::rerunAsOrdinaryUser())
        return;
    saveInPlaceKeeps({0640, 0604, 0600, 0755, 02755});
}

// A batch writes in place through ExifTool's own replacement of the file.
TEST_F(KeptModesTest, ABatchWriteInPlaceKeepsThePhotosMode)
{
    REQUIRE_EXIFTOOL();
    settings.SwitchOptionsAllwaysBackup = false;
    options.SwitchRemoveExif = true;
    for (const mode_t mode : kModes) {
        SCOPED_TRACE(octal(mode));
        const QString file = photo(QString::fromStdString("b" + octal(mode) + ".jpg"), mode);
        const Status before = statusOf(file);
        const WriteOutcome outcome = GlobalMethodes::RemoveAll(batch, file);
        ASSERT_TRUE(outcome.written()) << outcome.message.toStdString();
        EXPECT_EQ(tag(file, "-EXIF:Artist"), "");
        expectKept(file, before);
    }
}

} // namespace
