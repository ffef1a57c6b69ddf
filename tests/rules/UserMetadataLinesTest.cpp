// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "rules/TagNameRule.h"
#include "rules/UserMetadataLines.h"
#include "rules/tag_catalogue/FileSystemTags.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using UserMetadataLines::read;

namespace {

const QString header = QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>\n");

} // namespace

TEST(UserMetadataLines, OwnFileLinesBecomeAssignments)
{
    // One rule per line: a name with spaces or a slash turns into ExifTool's tag name, the space
    // after "X-T3" stays, an empty element still gives an assignment, and a value ends at the
    // first "<", so "cut here</then more" gives "cut here".
    const QString text = header
                         + "<EXIF:Camera Model Name>X-T3 </EXIF:Camera Model Name>\n"
                           "<ExifIFD:Date/Time Original>2020:01:01 10:00:00</ExifIFD:Date/Time Original>\n"
                           "<xmp-DC:Title>He said \"hi\" & 'bye' &amp; \\ $(ls)</xmp-DC:Title>\n"
                           "<EXIF:GPSLatitude>33° 30' 12.5\"</EXIF:GPSLatitude>\n"
                           "<IPTC:Keywords></IPTC:Keywords>\n"
                           "<XMP:Subject>a</XMP:Subject>\n"
                           "<XMP:Subject>b</XMP:Subject>\n"
                           "<XMP:Description>cut here</then more</XMP:Description>\n"
                           "<XMP:Label>has <File: inside</XMP:Label>\n";
    const UserMetadataLines::Result r = read(text);
    EXPECT_FALSE(r.exifToolListing);
    // The XMP:Label line is in neither list: a line containing "<File:" is passed over silently,
    // even where that text stands inside a value, and is not reported as refused.
    EXPECT_TRUE(r.rejected.isEmpty());
    // Assignments keep the order of the lines, and the two Subject lines stay two assignments
    // instead of being merged. The extra parentheses stop the macro from splitting its arguments
    // at the commas in the braces.
    EXPECT_EQ(r.arguments(), (QStringList{
                                 "-EXIF:Model=X-T3 ",
                                 "-EXIF:DateTimeOriginal=2020:01:01 10:00:00",
                                 "-XMP:Title-x-default=He said \"hi\" & 'bye' &amp; \\ $(ls)", // our own files stay literal
                                 "-EXIF:GPSLatitude=33° 30' 12.5\"",
                                 "-IPTC:Keywords=",
                                 "-XMP:Subject=a",
                                 "-XMP:Subject=b",
                                 "-XMP:Description-x-default=cut here",
                             }));
}

TEST(UserMetadataLines, WholeFileConditions)
{
    EXPECT_TRUE(read("").entries.isEmpty());
    EXPECT_TRUE(read("<EXIF:Artist>x</EXIF:Artist>\n<EXIF:Artist>y</EXIF:Artist>\n").entries.isEmpty());
    // The declaration has to be the very first line; one blank line before it voids the whole
    // text.
    EXPECT_TRUE(read("\n" + header + "<EXIF:Artist>x</EXIF:Artist>\n").entries.isEmpty());
    // The last line counts only when a line feed ends it.
    EXPECT_EQ(read(header + "<EXIF:Artist>x</EXIF:Artist>\n<EXIF:Copyright>c</EXIF:Copyright>").arguments(),
              QStringList{"-EXIF:Artist=x"});
    // The declaration is recognised in any letter case, with double quotes and without an
    // encoding.
    EXPECT_EQ(read("<?XML VERSION=\"1.0\"?>\n<EXIF:Artist>x</EXIF:Artist>\n").arguments(), QStringList{"-EXIF:Artist=x"});
    // A file that cannot be opened gives an empty result, just as an empty text does, so a caller
    // cannot tell the two apart by the entries.
    EXPECT_TRUE(UserMetadataLines::readFile("/no/such/file.xml").entries.isEmpty());
    EXPECT_TRUE(UserMetadataLines::readFile("").entries.isEmpty());
}

TEST(UserMetadataLines, NamesExifToolWouldObeyAreRefused)
{
    // Each of the first ten lines breaks a name rule: "<=" makes ExifTool read the value from a
    // file, Directory and FileName move or rename the picture, "all" and "*" reach many tags at
    // once, "Geo tag" and "Hard/Link" become Geotag and HardLink once space and slash are dropped,
    // one line has no group and one has a space in its group.
    const QString text = header
                         + "<EXIF:Artist<=/some/file>x</EXIF:Artist>\n"
                           "<0:Directory>sub</0:Directory>\n"
                           "<XMP:FileName>moved.jpg</XMP:FileName>\n"
                           "<EXIF:all>x</EXIF:all>\n"
                           "<all:Artist>x</all:Artist>\n"
                           "<EXIF:Art*>x</EXIF:Art*>\n"
                           "<XMP:Geo tag>x</XMP:Geo tag>\n"
                           "<XMP:Hard/Link>x</XMP:Hard/Link>\n"
                           "<Artist>x</Artist>\n"
                           "<EX IF:Artist>x</EX IF:Artist>\n"
                           "<EXIF:Artist>kept</EXIF:Artist>\n";
    const UserMetadataLines::Result r = read(text);
    EXPECT_EQ(r.arguments(), QStringList{"-EXIF:Artist=kept"});
    // This must stop the test on a wrong count, since the at() calls below need at least two
    // entries.
    ASSERT_EQ(r.rejected.size(), 10);
    EXPECT_EQ(r.rejected.at(0).lineNumber, 2);
    EXPECT_EQ(r.rejected.at(1).line, "<0:Directory>sub</0:Directory>");
    const QStringList texts = r.rejectionTexts();
    ASSERT_EQ(texts.size(), 10);
    EXPECT_TRUE(texts.at(1).contains("Line 3")) << texts.at(1).toStdString();
    EXPECT_TRUE(texts.at(1).contains("Directory"));

    // Lines of these groups never get this far (their skip texts), but the rule stands alone too.
    EXPECT_FALSE(TagNameRule::groupProblem("system").isEmpty());
    // Both rule functions return the reason for a refusal, and an empty text means the name is
    // accepted. Group names are compared without regard to case.
    EXPECT_FALSE(TagNameRule::groupProblem("File").isEmpty());
    EXPECT_TRUE(TagNameRule::groupProblem("XMP-dc").isEmpty());
    EXPECT_TRUE(TagNameRule::groupProblem("IFD0").isEmpty());
    // A slash or space alone is no ground for refusal; "Sym Link" below fails for the name it
    // makes when joined, SymLink.
    EXPECT_TRUE(TagNameRule::tagProblem("Date/Time Original").isEmpty());
    EXPECT_FALSE(TagNameRule::tagProblem("Sym Link").isEmpty());
}

// The shape of "exiftool -X" output, with a list value and character references.
TEST(UserMetadataLines, ExifToolListing)
{
    // The rdf:RDF wrapper marks this as a listing, which is read by other rules than our own
    // files. Subject has its values on rdf:li lines of their own, so no single line carries both
    // its tag and a value.
    const QString text =
        "<?xml version='1.0' encoding='UTF-8'?>\n"
        "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
        "\n"
        "<rdf:Description rdf:about='photo.jpg'\n"
        "  xmlns:et='http://ns.exiftool.org/1.0/' et:toolkit='Image::ExifTool 12.57'\n"
        "  xmlns:ExifTool='http://ns.exiftool.org/ExifTool/1.0/'>\n"
        " <ExifTool:ExifToolVersion>12.57</ExifTool:ExifToolVersion>\n"
        " <System:FileName>photo.jpg</System:FileName>\n"
        " <File:FileType>JPEG</File:FileType>\n"
        " <JFIF:JFIFVersion>1.01</JFIF:JFIFVersion>\n"
        " <IFD0:Artist>Me</IFD0:Artist>\n"
        " <ExifIFD:ExposureTime>1/100</ExifIFD:ExposureTime>\n"
        " <XMP-dc:Subject>\n"
        "  <rdf:Bag>\n"
        "   <rdf:li>one</rdf:li>\n"
        "   <rdf:li>two</rdf:li>\n"
        "  </rdf:Bag>\n"
        " </XMP-dc:Subject>\n"
        " <XMP-dc:Title>Fish &amp; chips &lt;3 &#39;x&#39; &#x263A;</XMP-dc:Title>\n"
        " <Composite:ImageSize>64x48</Composite:ImageSize>\n"
        "</rdf:Description>\n"
        "</rdf:RDF>\n";
    const UserMetadataLines::Result r = read(text);
    EXPECT_TRUE(r.exifToolListing);
    // Lines left out of a listing, such as the System, File and Composite ones, are normal there
    // and must not be reported to the user.
    EXPECT_TRUE(r.rejected.isEmpty());
    // The precise group gives way to the general one: ExifIFD becomes EXIF and XMP-dc becomes XMP.
    // Here the references are decoded, so "&amp;" turns into "&", whereas the same text in our own
    // files stays as written.
    EXPECT_EQ(r.arguments(), (QStringList{"-EXIF:ExposureTime=1/100",
                                          QString::fromUtf8("-XMP:Title-x-default=Fish & chips <3 'x' \u263A")}));
}

TEST(UserMetadataLines, CharacterReferences)
{
    using UserMetadataLines::decodeCharacterReferences;
    // Decoding is a single pass: the "&" it produces is not read again as the start of another
    // reference, otherwise the result would be "a & b".
    EXPECT_EQ(decodeCharacterReferences("a &amp;amp; b"), "a &amp; b");
    // Decimal 65 is "A" and hexadecimal 42, which is 66, is "B".
    EXPECT_EQ(decodeCharacterReferences("&quot;&apos;&gt;&#65;&#x42;"), "\"'>AB");
    // Whatever does not decode stays in the text unchanged: an unknown name, a lone "&", a
    // surrogate code point, which is no character by itself, and a reference without digits.
    EXPECT_EQ(decodeCharacterReferences("&unknown; & &#xD800; &#;"), "&unknown; & &#xD800; &#;");
    // U+1F600 lies beyond the 16-bit range, so the decoder has to produce a surrogate pair in the
    // QString.
    EXPECT_EQ(decodeCharacterReferences("&#x1F600;"), QString::fromUtf8("\xF0\x9F\x98\x80"));
}

// ExifTool reaches the file's own name, dates, owner and mode through many groups; a shared set
// must not change any of them, whatever group a line names.
TEST(UserMetadataLines, FileSystemTagsAreRefusedUnderAnyGroup)
{
    // The tag and the group are each enough for a refusal: "XMP:File Create Date" has an accepted
    // group, and "2System:Artist" has an accepted tag. PNG:Comment shows that an ordinary tag in a
    // less common group still passes.
    const QString text = header
                         + "<Time:FileModifyDate>2001:01:01 00:00:00</Time:FileModifyDate>\n"
                           "<1System:FilePermissions>rwxrwxrwx</1System:FilePermissions>\n"
                           "<0File:FileGroupID>4321</0File:FileGroupID>\n"
                           "<Other:FileUserID>1234</Other:FileUserID>\n"
                           "<XMP:File Create Date>2001:01:01 00:00:00</XMP:File Create Date>\n"
                           "<2System:Artist>x</2System:Artist>\n"
                           "<PNG:Comment>a comment of the image</PNG:Comment>\n"
                           "<EXIF:Artist>kept</EXIF:Artist>\n";
    const UserMetadataLines::Result r = read(text);
    EXPECT_EQ(r.arguments(), (QStringList{"-PNG:Comment=a comment of the image", "-EXIF:Artist=kept"}));
    EXPECT_EQ(r.rejected.size(), 6);

    // Every name of ExifTool's own list, under a group that is otherwise fine.
    ASSERT_FALSE(FileSystemTags::names().isEmpty());
    // The assertion above keeps this loop from passing on an empty list without checking anything.
    for (const QString& name : FileSystemTags::names())
        EXPECT_FALSE(TagNameRule::tagProblem(name).isEmpty()) << name.toStdString();
    // The counterpart to the loop above: a rule that refused every name would pass that loop but
    // fail here.
    for (const char* kept : {"Comment", "Artist", "DateTimeOriginal"})
        EXPECT_TRUE(TagNameRule::tagProblem(kept).isEmpty()) << kept;
    // Not a file-system tag, but a whole embedded picture.
    const QString preview = TagNameRule::tagProblem("PreviewImage");
    // PreviewImage is refused too, but the wording has to show which rule did it, so the user is
    // not told that the file itself would change.
    EXPECT_FALSE(preview.contains("file itself")) << preview.toStdString();
    EXPECT_TRUE(preview.contains("whole block")) << preview.toStdString();
    // Leading digits, one or several, are ignored along with letter case, so "12file" is judged as
    // "file".
    for (const char* group : {"1System", "0File", "12file", "SYSTEM"})
        EXPECT_FALSE(TagNameRule::groupProblem(group).isEmpty()) << group;
    // The digit is not what gets a group refused: the same prefix before IPTC is accepted.
    EXPECT_TRUE(TagNameRule::groupProblem("1IPTC").isEmpty());
}

// Each "&" used to look for its ";" through the rest of the value.
TEST(UserMetadataLines, ManyAmpersandsDecodeInLinearTime)
{
    // The one ";" stands at the very end. A search from each "&" up to it would take about 400,000
    // times 200,000, or 80 billion, steps, far beyond the second allowed below.
    const QString ampersands(400000, QLatin1Char('&'));
    QElapsedTimer timer;
    timer.start();
    // Only the last "&" starts a reference, so the 400,000 before it come back unchanged.
    EXPECT_EQ(UserMetadataLines::decodeCharacterReferences(ampersands + "&amp;"), ampersands + "&");
    EXPECT_LT(timer.elapsed(), 1000);
    // A ";" beyond the longest reference ends no reference.
    EXPECT_EQ(UserMetadataLines::decodeCharacterReferences("&#00000000065;"), "&#00000000065;");
    // One zero fewer than the case above and the reference is within the limit: 65 decodes to "A".
    // The two cases together pin the exact length.
    EXPECT_EQ(UserMetadataLines::decodeCharacterReferences("&#0000000065;"), "A");
}

// A line holding a NUL is named for it, wherever it stands and whatever else the line holds,
// and the message shows where it was instead of ending there.
TEST(UserMetadataLines, ALineHoldingANulIsNamedForIt)
{
    const struct
    {
        const char* what;
        // The length is passed explicitly because a QByteArray built from a bare literal ends at
        // the first NUL. In the first case the opening tag has 11 bytes, the value 3 and the
        // closing tag 12, together 26.
        QByteArray line;
    } cases[] = {
        {"in the value", QByteArray("<XMP:Title>a\0b</XMP:Title>", 26)},
        {"in the tag name", QByteArray("<XMP:Ti\0tle>ab</XMP:Ti\0tle>", 28)},
        {"in the group name", QByteArray("<X\0MP:Title>ab</X\0MP:Title>", 28)},
        {"before the element", QByteArray("\0<XMP:Title>ab</XMP:Title>", 26)},
        {"after the element", QByteArray("<XMP:Title>ab</XMP:Title>\0", 26)},
        {"beside a byte that is not UTF-8", QByteArray("<XMP:Title>Ren\xe9\0</XMP:Title>", 28)},
        {"in a line without an element", QByteArray("\0\xff", 2)},
    };
    for (const auto& c : cases) {
        const UserMetadataLines::Result r =
            UserMetadataLines::readBytes(header.toUtf8() + "<EXIF:Artist>Ann</EXIF:Artist>\n" + c.line + "\n");
        EXPECT_EQ(r.arguments(), QStringList{"-EXIF:Artist=Ann"}) << c.what;
        ASSERT_EQ(r.rejected.size(), 1) << c.what;
        EXPECT_EQ(r.rejected.at(0).lineNumber, 3) << c.what;
        // Two of the cases also hold a byte that is not UTF-8; the NUL is the reason reported even
        // then.
        EXPECT_EQ(r.rejected.at(0).reason, "it holds a NUL character") << c.what;
        const QString text = r.rejectionTexts().at(0);
        EXPECT_FALSE(text.contains(QChar(0))) << c.what;
        EXPECT_TRUE(text.startsWith("Line 3 of the metadata file was skipped (it holds a NUL character): ")) << c.what;
        // U+2400 is the visible symbol for NUL. Put in place of the real character, it marks the
        // spot and keeps the message from being cut off where it is shown.
        EXPECT_TRUE(text.contains(QChar(0x2400))) << c.what;
    }
    // Bytes that are not UTF-8, without a NUL, are named for that.
    const UserMetadataLines::Result latin1 = UserMetadataLines::readBytes(header.toUtf8() + "<XMP:Title>Ren\xe9</XMP:Title>\n");
    ASSERT_EQ(latin1.rejected.size(), 1);
    // The byte E9 opens a three-byte sequence in UTF-8, but a "<" follows, so the line cannot be
    // decoded.
    EXPECT_EQ(latin1.rejected.at(0).reason, "it is not UTF-8 text");
    // Where the tag-name rule meets a NUL itself (a name typed into the add-tag dialog), the
    // reason names it too.
    EXPECT_EQ(TagNameRule::tagProblem(QString("Ti") + QChar(0) + "tle"), "the tag name holds a NUL character");
    // The NUL is added as a QChar because a plain literal would end at it and pass just "X".
    EXPECT_EQ(TagNameRule::groupProblem(QString("X") + QChar(0) + "MP"), "the group name holds a NUL character");
}
