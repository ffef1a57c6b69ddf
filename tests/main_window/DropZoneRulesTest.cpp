/*
 * Checks the rules behind the drop zone: which button a point lies on, where the zones sit on each
 * mode page, what they say, which dropped paths are taken and when a page refuses for want of a
 * file. The geometry, text and refusal rules are asked with plain values, and no window is opened.
 * The file rules look at the disk, so their tests first build files, folders, links and a pipe in
 * a temporary directory and then ask about the paths. Tables of cases drive the larger tests, with
 * the page, point or name streamed out to identify a failing row.
 */
#include "main_window/DropZoneRules.h"
#include "main_window/ModePages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Creates an empty file, or empties an existing one; QFile closes it on leaving the function. With
// no content in them, such files can only be judged by name and kind.
void touch(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
}

TEST(DropZoneRules, HoverAreasIncludeBothEnds)
{
    struct Case { int page; int x; int y; bool files; bool photos; };
    // At full width the files area covers x 261 to 352 and the photos area x 370 to 474, both for
    // y 253 to 277, ends included. On the copy page the files area covers 77 to 169: its left edge
    // moves by 184 but its right edge by 183, so one shift cannot turn one set of numbers into the
    // other.
    const Case cases[] = {
        // full-width zone
        {0, 260, 260, false, false}, {0, 261, 260, true, false}, {0, 352, 260, true, false},
        {0, 353, 260, false, false}, {0, 369, 260, false, false}, {0, 370, 260, false, true},
        {0, 474, 260, false, true},  {0, 475, 260, false, false}, {0, 300, 252, false, false},
        {0, 300, 253, true, false},  {0, 300, 277, true, false},  {0, 300, 278, false, false},
        {5, 400, 270, false, true},  {4, 262, 254, true, false},  {1, 77, 260, false, false},
        // the copy page's narrow zone
        {2, 76, 260, false, false},  {2, 77, 260, true, false},   {2, 169, 260, true, false},
        {2, 170, 260, false, false}, {2, 185, 277, false, true},  {2, 289, 253, false, true},
        {2, 290, 260, false, false}, {2, 300, 260, false, false}, {2, 100, 252, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DropZoneRules::overAddFiles(c.page, c.x, c.y), c.files) << c.page << " " << c.x << "," << c.y;
        EXPECT_EQ(DropZoneRules::overAddPhotoLibrary(c.page, c.x, c.y), c.photos) << c.page << " " << c.x << "," << c.y;
        EXPECT_FALSE(DropZoneRules::overAddFiles(c.page, c.x, c.y) && DropZoneRules::overAddPhotoLibrary(c.page, c.x, c.y));
    }
}

TEST(DropZoneRules, HoverAreasMatchTheDrawnButtons)
{
    // The areas are fixed numbers; they must lie over the rectangles drawn for both zone widths.
    for (int page : {ModePages::Edit, ModePages::Copy}) {
        // The copy page halves the 738 wide area between two zones, so its buttons are drawn for a
        // width of 369.
        const int width = page == ModePages::Copy ? 369 : 738;
        const QRect files = DropZoneRules::addFilesRect(width, 303);
        const QRect photos = DropZoneRules::addPhotoLibraryRect(width, 303);
        EXPECT_TRUE(DropZoneRules::overAddFiles(page, files.center().x(), files.center().y())) << page;
        EXPECT_TRUE(DropZoneRules::overAddPhotoLibrary(page, photos.center().x(), photos.center().y())) << page;
        // The drawn button starts at y 251, two above the first row that counts as hovering (253),
        // so the two do not share their edges. The checks above use the centres for that reason.
        EXPECT_EQ(files.top(), 251);
    }
}

TEST(DropZoneRules, ZonesLieSideBySideOnlyOnTheCopyPage)
{
    for (int page = 0; page < ModePages::Count; ++page) {
        // Away from the copy page the source zone sits at -369, its own width to the left of the
        // visible area, and the target takes the full 738.
        const DropZoneRules::ZoneLayout layout = DropZoneRules::layoutForPage(page);
        if (page == ModePages::Copy) {
            EXPECT_EQ(layout.sourceLeft, 0);
            EXPECT_EQ(layout.targetLeft, 369);
            EXPECT_EQ(layout.targetWidth, 369);
        } else {
            EXPECT_EQ(layout.sourceLeft, -369) << page;
            EXPECT_EQ(layout.targetLeft, 0) << page;
            EXPECT_EQ(layout.targetWidth, 738) << page;
        }
    }
}

TEST(DropZoneRules, EveryPageHasItsHeadlineAndLine)
{
    EXPECT_EQ(DropZoneRules::targetTexts(ModePages::Copy).headline, QStringLiteral("Drop Target Files Here"));
    EXPECT_EQ(DropZoneRules::targetTexts(ModePages::Edit).line,
              QStringLiteral("To edit and add metadata (EXIF, XMP, IPTC, GPS, ...)"));
    EXPECT_EQ(DropZoneRules::targetTexts(ModePages::Information).line, QStringLiteral("To show extensive metadata information"));
    QStringList lines;
    for (int page = 0; page < ModePages::Count; ++page) {
        EXPECT_FALSE(DropZoneRules::targetTexts(page).headline.isEmpty());
        lines << DropZoneRules::targetTexts(page).line;
    }
    // Two pages with the same line would shrink the list below the page count. Headlines only have
    // to be non-empty and may repeat.
    lines.removeDuplicates();
    EXPECT_EQ(lines.size(), ModePages::Count);
}

TEST(DropZoneRules, MouseDownLogLine)
{
    EXPECT_EQ(DropZoneRules::mouseDownLogLine(12, 300), QStringLiteral("x=12  y=300"));
    EXPECT_EQ(DropZoneRules::mouseDownLogLine(0, -3), QStringLiteral("x=0  y=-3"));
}

TEST(DropZoneRules, TakesMediaFilesByExtensionIgnoringCase)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("photos.jpg")); // a folder with a media name
    QDir().mkpath(folder);
    struct Case { const char* name; bool accepted; };
    // Only the last suffix counts: "m.txt.jpg" is taken and "l.jpg.txt" is not. A name that is
    // nothing but ".jpg" is refused, and "tiff" is on the list while "tif" is not.
    const Case cases[] = {
        {"a.jpg", true},    {"b.JPG", true},     {"c.TiFf", true},   {"d.tif", false},  {"e.heic", false},
        {"f.heics", true},  {"g.dng", false},    {"h.apng", true},   {"i.raw", true},   {"j.psd", false},
        {"k", false},       {".jpg", false},     {"l.jpg.txt", false}, {"m.txt.jpg", true}, {"n.HDR", true},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        touch(path);
        EXPECT_EQ(DropZoneRules::isAcceptedFile(path), c.accepted) << c.name;
    }
    // The folder's name ends in a listed extension, so only a check of what the path is can refuse
    // it.
    EXPECT_FALSE(DropZoneRules::isAcceptedFile(folder));
    EXPECT_FALSE(DropZoneRules::isAcceptedFile(QString()));
    // Pins the length of the list: adding or removing an extension means changing this number too.
    EXPECT_EQ(DropZoneRules::mediaExtensions().size(), 74);

    for (const char* name : {"x.png", "y.tif", "z.MOV"})
        touch(dir.filePath(QLatin1String(name)));
    const QStringList dropped{dir.filePath(QStringLiteral("x.png")), folder, QString(), dir.filePath(QStringLiteral("y.tif")),
                              dir.filePath(QStringLiteral("z.MOV"))};
    // Five paths go in and two come out, in the order they were dropped. The folder, the empty
    // path and the "tif" file are left out without stopping the rest.
    EXPECT_EQ(DropZoneRules::acceptedFiles(dropped),
              (QStringList{dir.filePath(QStringLiteral("x.png")), dir.filePath(QStringLiteral("z.MOV"))}));
}

TEST(DropZoneRules, OnlyExistingRegularFilesAreTaken)
{
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("real.jpg"));
    touch(photo);
    const QString folder = dir.filePath(QStringLiteral("album"));
    QDir().mkpath(folder);
    // QFile::link takes the target first and the new link's name second.
    QFile::link(photo, dir.filePath(QStringLiteral("link.jpg")));
    QFile::link(dir.filePath(QStringLiteral("gone.jpg")), dir.filePath(QStringLiteral("dangling.jpg")));
    QFile::link(folder, dir.filePath(QStringLiteral("folderlink.jpg")));
    // Asserted because without the pipe on disk its row would still pass, merely as a missing
    // file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.jpg"))).constData(), 0600), 0);
    struct Case { const char* name; bool accepted; };
    const Case cases[] = {
        {"real.jpg", true},
        {"link.jpg", true},        // a link to a picture is the picture
        {"missing.jpg", false},    // gone since the drag started
        {"dangling.jpg", false},
        {"folderlink.jpg", false}, // a link to a folder is a folder
        {"pipe.jpg", false},       // reading it would block the tool
    };
    for (const Case& c : cases)
        EXPECT_EQ(DropZoneRules::isAcceptedFile(dir.filePath(QLatin1String(c.name))), c.accepted) << c.name;
}

TEST(DropZoneRules, CopyNeedsASourceAndTheAddPageAMetadataFile)
{
    const QString source = QStringLiteral("/p/source.jpg");
    const QString xml = QStringLiteral("/p/set.xml");
    struct Case { int page; QString source; QString xml; std::optional<QString> refusal; };
    // An empty optional means the page may go ahead. The copy page looks only at the source, so a
    // metadata file does not help it; the add page looks only at the metadata file. The paths are
    // never created here, so the rule goes by whether a path is given, not by the disk.
    const Case cases[] = {
        {ModePages::Copy, {}, {}, DropZoneRules::kNoSourceMessage},
        {ModePages::Copy, {}, xml, DropZoneRules::kNoSourceMessage},
        {ModePages::Copy, source, {}, std::nullopt},
        {ModePages::AddUserMetadata, source, {}, DropZoneRules::kNoMetadataFileMessage},
        {ModePages::AddUserMetadata, {}, xml, std::nullopt},
        {ModePages::Edit, {}, {}, std::nullopt},
        {ModePages::Remove, {}, {}, std::nullopt},
        {ModePages::Information, {}, {}, std::nullopt},
        {ModePages::Change, {}, {}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DropZoneRules::refusalFor(c.page, c.source, c.xml), c.refusal) << c.page;
    EXPECT_EQ(DropZoneRules::kNoMetadataFileMessage,
              QStringLiteral("No Metadata XML file selected.\n\nChoose a Metadata XML file or create one first."));
}

} // namespace
