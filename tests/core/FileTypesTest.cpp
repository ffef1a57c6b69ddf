/*
 * Pins the media extension list, the matching of file names against it and the filter lines built
 * for file dialogs. Expected is a second copy of the list: it is compared in order with the real
 * one and then used to generate names that must match. Groups give single types, and a filter
 * string of type names joined by semicolons is turned back into types and dialog lines by
 * FileTypes.
 */
#include "app/FileTypes.h"

#include <gtest/gtest.h>

namespace {

// The order counts, because the list is compared element by element and the dialog test expects
// .jpg and .jpeg first. A new extension has to go in the same place here and in the real list, and
// the count of 74 has to change with it. The near neighbours .tif, .heic, .dng and .psd are
// absent, and MatchingCases requires them to be refused.
const QStringList Expected = {
    QStringLiteral(".jpg"),  QStringLiteral(".jpeg"), QStringLiteral(".png"),  QStringLiteral(".gif"),
    QStringLiteral(".tiff"), QStringLiteral(".bmp"),  QStringLiteral(".pdf"),  QStringLiteral(".apng"),
    QStringLiteral(".raw"),  QStringLiteral(".eps"),  QStringLiteral(".webp"), QStringLiteral(".svg"),
    QStringLiteral(".mp4"),  QStringLiteral(".mov"),  QStringLiteral(".mkv"),  QStringLiteral(".vob"),
    QStringLiteral(".ts"),   QStringLiteral(".avif"), QStringLiteral(".xcf"),  QStringLiteral(".ai"),
    QStringLiteral(".pds"),  QStringLiteral(".indd"), QStringLiteral(".cr2"),  QStringLiteral(".crw"),
    QStringLiteral(".nef"),  QStringLiteral(".pef"),  QStringLiteral(".mpg"),  QStringLiteral(".mpeg"),
    QStringLiteral(".avi"),  QStringLiteral(".mp3"),  QStringLiteral(".aac"),  QStringLiteral(".qt"),
    QStringLiteral(".m4v"),  QStringLiteral(".wmv"),  QStringLiteral(".asf"),  QStringLiteral(".mxf"),
    QStringLiteral(".m2ts"), QStringLiteral(".mts"),  QStringLiteral(".evo"),  QStringLiteral(".flv"),
    QStringLiteral(".webm"), QStringLiteral(".ogv"),  QStringLiteral(".divx"), QStringLiteral(".dds"),
    QStringLiteral(".psb"),  QStringLiteral(".j2c"),  QStringLiteral(".jfif"), QStringLiteral(".jfx"),
    QStringLiteral(".dxo"),  QStringLiteral(".pic"),  QStringLiteral(".pict"), QStringLiteral(".epi"),
    QStringLiteral(".ico"),  QStringLiteral(".orf"),  QStringLiteral(".mrw"),  QStringLiteral(".avis"),
    QStringLiteral(".jxl"),  QStringLiteral(".g3"),   QStringLiteral(".srf"),  QStringLiteral(".icns"),
    QStringLiteral(".raf"),  QStringLiteral(".pvr"),  QStringLiteral(".mpo"),  QStringLiteral(".arw"),
    QStringLiteral(".sr2"),  QStringLiteral(".cr3"),  QStringLiteral(".epsf"), QStringLiteral(".epsi"),
    QStringLiteral(".targa"), QStringLiteral(".iiq"), QStringLiteral(".heics"), QStringLiteral(".hif"),
    QStringLiteral(".ktx"),  QStringLiteral(".hdr")};

TEST(FileTypes, MediaTypeHoldsTheSeventyFourExtensionsInOrder)
{
    // Stops the test if this copy has the wrong length, before it is used to judge the real list.
    ASSERT_EQ(Expected.size(), 74);
    EXPECT_EQ(FileTypeGroup1::Images().extensionList(), Expected);
    EXPECT_EQ(FileTypeGroup1::Images().name, QStringLiteral("MediaFiles"));
    EXPECT_EQ(FileTypeGroup1::Images().typeIdentifier, QStringLiteral("com.brenmoor.quorvel-MediaFiles"));
    EXPECT_TRUE(FileTypeGroup1::Images().imported);
}

TEST(FileTypes, EveryListedExtensionMatchesInAnyLetterCase)
{
    for (const QString& e : Expected) {
        // Two shapes of name are tried for each extension: a full path in lower case such as
        // /a/photo.jpg, and a bare name in capitals such as PHOTO.JPG.
        EXPECT_TRUE(FileTypeGroup1::Images().matches(QStringLiteral("/a/photo") + e)) << e.toStdString();
        EXPECT_TRUE(FileTypeGroup1::Images().matches(QStringLiteral("PHOTO") + e.toUpper())) << e.toStdString();
    }
}

TEST(FileTypes, MatchingCases)
{
    struct Case
    {
        const char* name;
        bool media;
    };
    // Only the part after the last dot of the last path component decides: /x/y.tar/z.PnG matches
    // through .PnG, a.jpg.txt fails through .txt, and /folder.jpg/file has no extension because
    // its dot belongs to the folder. A name that is nothing but .jpg counts as having none either.
    const Case cases[] = {
        {"a.JPG", true},        {"a.Jpeg", true},      {"/x/y.tar/z.PnG", true}, {"clip.M2TS", true},
        {"a.apng", true},       {"a.raw", true},       {"a.heics", true},        {"a.hif", true},
        {"a.tif", false},       {"a.heic", false},     {"a.dng", false},         {"a.psd", false},
        {"a.jpg.txt", false},   {"jpg", false},        {".jpg", false},          {"/folder.jpg/file", false},
        {"a.", false},          {"a.jpgx", false},     {"a.tiff", true},         {"a.mpo", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileTypeGroup1::Images().matches(QString::fromLatin1(c.name)), c.media) << c.name;
}

TEST(FileTypes, GroupsAndFilterText)
{
    EXPECT_EQ(FileTypeGroup1::All(), QStringLiteral("MediaFiles;special/any;Folder"));
    EXPECT_EQ(FileTypeGroup1::Any().name, QStringLiteral("special/any"));
    EXPECT_EQ(FileTypeGroup1::Any().macType, QStringLiteral("????"));
    EXPECT_EQ(FileTypeGroup1::Folder().conformsTo, QStringLiteral("public.directory, public.item"));
    EXPECT_EQ(FileTypeGroup2::XML().extensionList(), QStringList{QStringLiteral(".xml")});
    EXPECT_TRUE(FileTypeGroup2::XML().matches(QStringLiteral("Metadata.XML")));

    const QList<FileType> types = FileTypes::typesOfFilter(FileTypeGroup1::All());
    // One type for each name between the semicolons. The folder type is among them but gives no
    // dialog line, which is why only two filters are expected below.
    ASSERT_EQ(types.size(), 3);
    const QStringList filters = FileTypes::dialogNameFilters(FileTypeGroup1::All());
    ASSERT_EQ(filters.size(), 2);
    // Each extension appears in lower case and then in capitals, in list order. Only the start is
    // compared, so the rest of the long line is left to the list test.
    EXPECT_TRUE(filters.at(0).startsWith(QStringLiteral("MediaFiles (*.jpg *.JPG *.jpeg")));
    EXPECT_EQ(filters.at(1), QStringLiteral("All files (*)"));
}

} // namespace
