/*
 * Feeds ExifTool-style listing text to parseListing and compares the previews and orientation that
 * come out, then checks the argument lists built for ExifTool. The two halves depend on each
 * other: a tag from the listing, group included, is what extractArguments takes, and the listing's
 * -n makes orientation a number the parser accepts.
 */
#include "platform/EmbeddedPreviews.h"

#include <gtest/gtest.h>

using EmbeddedPreviews::parseListing;

// Sorted by size, the previews run 300, 830, 830, 5000, 120300. The two of 830 bytes keep their
// order in the text, IFD0 before IFD1, and the line ending in \r\n counts like the rest. IFD0's
// orientation 6 wins although XMP's 3 comes before it and SubIFD's 1 after it.
TEST(EmbeddedPreviews, ListingGivesThePreviewsSmallestFirstAndTheMainOrientation)
{
    const EmbeddedPreviews::Listing listing = parseListing(
        "-IFD0:PreviewImage=(Binary data 830 bytes, use -b option to extract)\n"
        "-SubIFD1:PreviewImage=(Binary data 120300 bytes, use -b option to extract)\n"
        "-SubIFD2:JpgFromRaw=(Binary data 300 bytes, use -b option to extract)\n"
        "-IFD1:ThumbnailImage=(Binary data 830 bytes, use -b option to extract)\r\n"
        "-MakerNotes:OtherImage=(Binary data 5000 bytes, use -b option to extract)\n"
        "-XMP-tiff:Orientation=3\n"
        "-IFD0:Orientation=6\n"
        "-SubIFD:Orientation=1\n");
    ASSERT_EQ(listing.previews.size(), 5);
    const QStringList tags{QStringLiteral("SubIFD2:JpgFromRaw"), QStringLiteral("IFD0:PreviewImage"),
                           QStringLiteral("IFD1:ThumbnailImage"), QStringLiteral("MakerNotes:OtherImage"),
                           QStringLiteral("SubIFD1:PreviewImage")};
    for (int i = 0; i < tags.size(); ++i)
        EXPECT_EQ(listing.previews.at(i).tag, tags.at(i)) << i;
    EXPECT_EQ(listing.previews.at(0).bytes, 300);
    EXPECT_EQ(listing.orientation, 6);
}

TEST(EmbeddedPreviews, OrientationAndPreviewsOnlyFromLinesThatSayThem)
{
    // Orientation falls back to 1 when no line gives a number from 1 to 8, so both 9 and 0 are
    // passed over. A size of 0, or one too large for a 32-bit int, drops the preview. The tag must
    // start the line and match whole: preview text inside a description doesn't count, nor does
    // PreviewImageStart. A warning line costs only itself, and the preview after it is still
    // found.
    const struct { const char* output; int previews; int orientation; } cases[] = {
        {"", 0, 1},
        {"-XMP-tiff:Orientation=8\n", 0, 8},                 // only another directory speaks
        {"-IFD0:Orientation=9\n-IFD0:Orientation=0\n", 0, 1}, // no orientation at all
        {"-IFD0:Orientation=Rotate 90 CW\n", 0, 1},           // a printed value, not -n's number
        {"-IFD0:PreviewImage=a preview text\n", 0, 1},        // not binary
        {"-IFD0:PreviewImage=(Binary data 0 bytes, use -b option to extract)\n", 0, 1},
        {"-IFD0:PreviewImage=(Binary data 999999999999 bytes, use -b option to extract)\n", 0, 1},
        {"-IFD0:ImageDescription=-IFD0:PreviewImage=(Binary data 5 bytes\n", 0, 1},
        {"-IFD0:PreviewImageStart=(Binary data 5 bytes, use -b option to extract)\n", 0, 1},
        {"Warning: [minor] Bad PreviewImage - file.cr2\n-IFD0:PreviewImage=(Binary data 5 bytes, use -b option to extract)\n", 1, 1},
    };
    for (const auto& c : cases) {
        const EmbeddedPreviews::Listing listing = parseListing(c.output);
        EXPECT_EQ(listing.previews.size(), c.previews) << c.output;
        EXPECT_EQ(listing.orientation, c.orientation) << c.output;
    }
}

TEST(EmbeddedPreviews, CommandsNameTheTagWithItsGroupAndEndOptionsBeforeThePath)
{
    const QString path = QStringLiteral("/photos/-odd name.cr2");
    const QStringList listing = EmbeddedPreviews::listingArguments(path);
    // "--" has to come directly before the path, since ExifTool reads what follows it as file
    // names even if it starts with a dash.
    EXPECT_EQ(listing.mid(listing.size() - 2), (QStringList{QStringLiteral("--"), path}));
    // Without -n ExifTool prints words such as "Rotate 90 CW", which the parser turns into 1.
    EXPECT_TRUE(listing.contains(QStringLiteral("-n")));
    // The group stays in the tag because several directories can hold a PreviewImage, and the
    // bytes must come from the one that was chosen.
    EXPECT_EQ(EmbeddedPreviews::extractArguments(QStringLiteral("SubIFD1:PreviewImage"), path),
              (QStringList{QStringLiteral("-b"), QStringLiteral("-SubIFD1:PreviewImage"), QStringLiteral("--"), path}));
}
