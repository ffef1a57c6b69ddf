// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "rules/tag_catalogue/TagCatalogue.h"
#include "support/TestSupport.h"
#include "user_sets/UserMetadataFile.h"
#include "rules/UserMetadataLines.h"
#include "user_sets/UserMetadataRows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QByteArray header = "<?xml version='1.0' encoding='UTF-8'?>\n";

// Fills only group, name and value; the other fields stay as makeNode leaves them.
ExifDataNodesPtr tag(const QString& group, const QString& name, const QString& value)
{
    ExifDataNodesPtr row = makeNode();
    row->Group = group;
    row->Data = name;
    row->Value = value;
    return row;
}

// "T:EXIF" for a title row, "EXIF|Artist=Me" for a tag row.
QStringList shape(const NodeList& rows)
{
    QStringList out;
    for (const ExifDataNodesPtr& row : rows) {
        // Titles are tested first, then the placeholder, which gets a word of its own. Loaded sets
        // are expected to hold no placeholder, so a stray one would show up in the comparison.
        if (row->isTitle)
            out << "T:" + row->Data;
        else if (UserMetadataRows::isPlaceholder(row))
            out << "placeholder";
        else
            out << row->Group + "|" + row->Data + "=" + row->Value;
    }
    return out;
}

// Parses text that is already decoded. Checks on the file's size and raw bytes have to go through
// load() instead.
UserMetadataFile::LoadResult fromText(const QString& text)
{
    return UserMetadataFile::rowsFromText(text, TagCatalogue::shared());
}

// The marker keeps a file that cannot be opened apart from an empty one, so comparing the content
// before and after a save also notices a file that vanished.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(UserMetadataFile, WritesHeaderAndOneLinePerTagRow)
{
    // Titles and the placeholder write no line, because each tag line carries its own group.
    // Values go out exactly as they are: angle brackets and "&amp;" are not escaped, so this is
    // not well-formed XML in general.
    NodeList rows = {UserMetadataRows::makeTitle("EXIF"), tag("EXIF", "Image Description", "Sunset"),
                     UserMetadataRows::makeTitle("XMP"), tag("XMP", "Title", "a <b> c > d"),
                     tag("XMP", "Label", "ünïcode & 'quotes' &amp;"), UserMetadataRows::makePlaceholder()};
    EXPECT_EQ(UserMetadataFile::text(rows),
              header + "<EXIF:Image Description>Sunset</EXIF:Image Description>\n"
                       "<XMP:Title>a <b> c > d</XMP:Title>\n"
                       "<XMP:Label>ünïcode & 'quotes' &amp;</XMP:Label>\n");
    EXPECT_EQ(UserMetadataFile::text({UserMetadataRows::makePlaceholder()}), header);
}

TEST(UserMetadataFile, SaveThenLoadGivesTheSameRows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Metadata.xml");
    // Nine rows go in and eight come back: the titles are rebuilt from the groups of the lines,
    // while the placeholder is not saved. The empty Label must survive as a row with an empty
    // value.
    NodeList rows = {UserMetadataRows::makeTitle("EXIF"), tag("EXIF", "Artist", "Me"),
                     tag("EXIF", "Image Description", "x <y> z"), UserMetadataRows::makeTitle("XMP"),
                     tag("XMP", "Title", "Tom &amp; Jerry"), tag("XMP", "Label", ""),
                     UserMetadataRows::makeTitle("GPS"), tag("GPS", "GPSAltitude", "12"),
                     UserMetadataRows::makePlaceholder()};
    ASSERT_TRUE(UserMetadataFile::save(path, rows).written);
    const UserMetadataFile::LoadResult loaded = UserMetadataFile::load(path, TagCatalogue::shared());
    EXPECT_TRUE(loaded.headerFound);
    EXPECT_TRUE(loaded.rejections.isEmpty());
    EXPECT_EQ(shape(loaded.rows), (QStringList{"T:EXIF", "EXIF|Artist=Me", "EXIF|Image Description=x <y> z",
                                               "T:XMP", "XMP|Title=Tom &amp; Jerry", "XMP|Label=", "T:GPS",
                                               "GPS|GPSAltitude=12"}));
}

TEST(UserMetadataFile, LineEndsAndOrder)
{
    // One text with what it must load as; the name is printed when the case fails.
    struct Case
    {
        const char* name;
        QString text;
        bool header;
        QStringList rows;
    };
    const QString h = header;
    const QList<Case> cases = {
        {"final line feed missing", h + "<EXIF:Artist>A</EXIF:Artist>\n<EXIF:Copyright>C</EXIF:Copyright>", true,
         {"T:EXIF", "EXIF|Artist=A"}},
        {"CRLF", "<?xml version='1.0' encoding='UTF-8'?>\r\n<EXIF:Artist>A</EXIF:Artist>\r\n", true,
         {"T:EXIF", "EXIF|Artist=A"}},
        {"CR alone", "<?xml version='1.0' encoding='UTF-8'?>\r<EXIF:Artist>A</EXIF:Artist>\r", true,
         {"T:EXIF", "EXIF|Artist=A"}},
        {"CR alone, last line without one", "<?xml version='1.0'?>\r<EXIF:Artist>A</EXIF:Artist>\r<EXIF:Make>M</EXIF:Make>",
         true, {"T:EXIF", "EXIF|Artist=A"}},
        {"CR inside a value of a line-feed file",
         h + "<EXIF:Artist>A\rB</EXIF:Artist>\n", true, {"T:EXIF", "EXIF|Artist=A\rB"}},
        {"interleaved groups",
         h + "<EXIF:Artist>A</EXIF:Artist>\n<XMP:Title>T</XMP:Title>\n<exif:Copyright>C</exif:Copyright>\n", true,
         {"T:EXIF", "EXIF|Artist=A", "T:XMP", "XMP|Title=T", "exif|Copyright=C"}},
        {"XMP- groups under one title",
         h + "<xmp-dc:Title>T</xmp-dc:Title>\n<XMP-xmp:Label>L</XMP-xmp:Label>\n", true,
         {"T:XMP", "XMP|Title=T", "XMP|Label=L"}},
        {"blank and bracket-free lines", h + "\nplain text\n<EXIF:Artist>A</EXIF:Artist>\n", true,
         {"T:EXIF", "EXIF|Artist=A"}},
        {"no header", "<EXIF:Artist>A</EXIF:Artist>\n", false, {}},
        {"empty", "", false, {}},
        {"header alone", h, true, {}},
    };
    for (const Case& c : cases) {
        const UserMetadataFile::LoadResult r = fromText(c.text);
        EXPECT_EQ(r.headerFound, c.header) << c.name;
        EXPECT_EQ(shape(r.rows), c.rows) << c.name;
    }
}

TEST(UserMetadataFile, RowsAreMarkedFromTheCatalogue)
{
    const UserMetadataFile::LoadResult r =
        fromText(QString(header) + "<EXIF:Interoperability Index>R98 - DCF basic file (sRGB)</EXIF:Interoperability Index>\n"
                                   "<EXIF:Date/Time Original>2020:01:01 10:00:00</EXIF:Date/Time Original>\n"
                                   "<XMP:Key>C#</XMP:Key>\n"
                                   "<GPS:GPSAltitude>12</GPS:GPSAltitude>\n"
                                   "<EXIF:No Such Tag>x</EXIF:No Such Tag>\n");
    // Five lines make eight rows, as EXIF, XMP and GPS each add a title at index 0, 3 and 5. The
    // last EXIF line lands at index 7 without a new title, which is why the indexes below are not
    // line numbers.
    ASSERT_EQ(r.rows.size(), 8);
    const ExifDataNodesPtr interop = r.rows.at(1);
    EXPECT_TRUE(interop->Writable);
    EXPECT_EQ(interop->TextType, "S");
    // The choices for a value come from the catalogue, not from the file, which holds just one
    // value for this tag.
    EXPECT_EQ(interop->ComboBoxContent.size(), 3);
    EXPECT_EQ(r.rows.at(2)->TextType, "D");
    const ExifDataNodesPtr key = r.rows.at(4);
    EXPECT_EQ(key->Group, "XMP");
    EXPECT_TRUE(key->ComboBoxContent.contains("C#")) << key->ComboBoxContent.join('|').toStdString();
    // GPSAltitude and the unknown EXIF name still load with their values, but get no type, no
    // choices and no writable mark.
    for (int i : {6, 7}) {
        const ExifDataNodesPtr row = r.rows.at(i);
        EXPECT_FALSE(row->Writable) << row->Data.toStdString();
        EXPECT_TRUE(row->TextType.isEmpty());
        EXPECT_TRUE(row->ComboBoxContent.isEmpty());
    }
    // Holds for titles as well as tags: a set belongs to no photo, so there is no original value
    // and no file path, and nothing starts out checked.
    for (const ExifDataNodesPtr& row : r.rows)
        EXPECT_TRUE(row->OriginalValue.isEmpty() && row->FilePath.isEmpty() && !row->Check);
}

TEST(UserMetadataFile, RefusedNamesAreListedAndTheRestLoads)
{
    // To ExifTool, writing FileName renames the photo, "all" stands for every tag and "*" is a
    // wildcard, so none of these names a single piece of metadata. The XMP title appears once,
    // added for the Title line and not for the refused one before it.
    const UserMetadataFile::LoadResult r =
        fromText(QString(header) + "<EXIF:Artist>A</EXIF:Artist>\n"
                                   "<XMP:FileName>moved.jpg</XMP:FileName>\n"
                                   "<EXIF:all>x</EXIF:all>\n"
                                   "<EXIF:Art*>x</EXIF:Art*>\n"
                                   "<XMP:Title>T</XMP:Title>\n");
    EXPECT_EQ(shape(r.rows), (QStringList{"T:EXIF", "EXIF|Artist=A", "T:XMP", "XMP|Title=T"}));
    ASSERT_EQ(r.rejections.size(), 3);
    EXPECT_TRUE(r.rejections.at(0).contains("Line 3"));
}

TEST(UserMetadataFile, CharacterReferencesAreDecodedOnlyInExifToolListings)
{
    // The rdf:RDF element marks the text as an ExifTool listing, where &#39; and &quot; stand for
    // the quote characters. The second text has no such element, so its &#39; is the value itself
    // and must stay as written.
    const QString listing = QString(header)
                            + "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
                              " <GPS:GPSLatitude>30 deg 13&#39; 12.00&quot; N</GPS:GPSLatitude>\n"
                              "</rdf:RDF>\n";
    EXPECT_EQ(shape(fromText(listing).rows), (QStringList{"T:GPS", "GPS|GPSLatitude=30 deg 13' 12.00\" N"}));
    EXPECT_EQ(shape(fromText(QString(header) + "<XMP:Title>&#39;</XMP:Title>\n").rows),
              (QStringList{"T:XMP", "XMP|Title=&#39;"}));
}

TEST(UserMetadataFile, SaveRefusesWhatCannotBeReadBackAndWritesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Metadata.xml");
    // A row that must stop the save, and the words by which the message has to point to it.
    struct Case
    {
        ExifDataNodesPtr row;
        const char* named;
    };
    // The format has one line per tag, so a line feed or carriage return in a value would break
    // the line apart, and "</" would look like the start of the closing element. A row with a bad
    // value is named by group and tag; where the name or group itself is bad, the message quotes
    // the name and puts the group in brackets.
    const QList<Case> cases = {
        {tag("EXIF", "Image Description", "two\nlines"), "EXIF Image Description"},
        {tag("EXIF", "Image Description", "carriage\rreturn"), "EXIF Image Description"},
        {tag("XMP", "Title", "cut </here"), "XMP Title"},
        {tag("XMP", "Ti>tle", "x"), "\"Ti>tle\" (XMP)"},
        {tag("X:MP", "Title", "x"), "\"Title\" (X:MP)"},
    };
    for (const Case& c : cases) {
        // The good Artist row beside the bad one shows that the save is all or nothing: it must
        // not write the rows it could.
        const NodeList rows = {UserMetadataRows::makeTitle(c.row->Group), tag("EXIF", "Artist", "ok"), c.row,
                               UserMetadataRows::makePlaceholder()};
        const UserMetadataFile::SaveResult r = UserMetadataFile::save(path, rows);
        EXPECT_FALSE(r.written) << c.named;
        EXPECT_TRUE(r.message.contains(c.named)) << r.message.toStdString();
        EXPECT_FALSE(QFile::exists(path)) << c.named;
    }
}

// A saved set reads back as saved: every value either comes back exactly, beside an ordinary
// row, or the save refuses it naming its row and writes nothing. A value holding a skip text
// used to lose its line, and "<rdf:RDF" turned on decoding so "Tom &amp; Jerry" came back as
// "Tom & Jerry".
TEST(UserMetadataFile, EverySavedSetLoadsBackExactlyOrIsRefused)
{
    QTemporaryDir dir;
    struct Case
    {
        const char* what;
        ExifDataNodesPtr row;
        bool kept;          // saved and loaded back; otherwise refused
        const char* named = ""; // what the refusal names
    };
    // Joined from parts because a literal "a\0b" would end at its NUL when turned into a QString.
    const QString nul = QString("a") + QChar(0) + "b";
    // Refused values hold text the reader passes over or acts on, such as "xmlns:" or "<File:", in
    // whatever letter case, or characters that do not survive, such as half a surrogate pair,
    // which has no UTF-8 form. Some groups are refused although the tag is fine: XMP-dc would come
    // back as XMP, and IFD0 would not come back at all. "rdf xmlns <Files" is kept because it
    // lacks the colons that make such text special.
    const QList<Case> cases = {
        {"namespace declaration", tag("XMP", "Title", "see xmlns:dc here"), false, "XMP Title"},
        {"a group's element", tag("XMP", "Title", "<File:FileName>"), false, "\"<File:\""},
        {"RDF frame switching on decoding", tag("XMP", "Description", "<rdf:RDF>"), false, "XMP Description"},
        {"RDF frame in other letter case", tag("XMP", "Description", "<RDF:rdf"), false, "XMP Description"},
        {"IFD element", tag("EXIF", "Artist", "x <ifd0:y"), false, "EXIF Artist"},
        {"group IFD0 is passed over", tag("IFD0", "Artist", "x"), false, "IFD0 Artist"},
        {"group Composite is passed over", tag("Composite", "Image Size", "1x1"), false, "Composite Image Size"},
        {"XMP- group loads as XMP", tag("XMP-dc", "Title", "x"), false, "XMP-dc Title"},
        {"ExifIFD group loads as EXIF", tag("ExifIFD", "Artist", "x"), false, "ExifIFD Artist"},
        {"NUL", tag("EXIF", "Artist", nul), false, "EXIF Artist"},
        {"half of a surrogate pair", tag("EXIF", "Artist", QString(QChar(0xD83D))), false, "EXIF Artist"},
        {"closing element", tag("EXIF", "Artist", "a</b"), false, "EXIF Artist"},
        {"line feed", tag("EXIF", "Artist", "a\nb"), false, "EXIF Artist"},
        {"refused name", tag("XMP", "My Tag!", "x"), false, "\"My Tag!\" (XMP)"},
        {"character references", tag("XMP", "Title", "Tom &amp; Jerry &#39;&lt;"), true},
        {"angle brackets", tag("XMP", "Title", "a <b> c >"), true},
        {"blanks at the ends", tag("XMP", "Title", "  spaced  "), true},
        {"quotes and backslashes", tag("XMP", "Title", "\"q\" 'a' \\n"), true},
        {"a tab and a form feed", tag("XMP", "Title", "a\tb\fc"), true},
        {"a whole surrogate pair", tag("XMP", "Title", QString::fromUtf8("\xF0\x9F\x98\x80")), true},
        {"text that only looks like a skip text", tag("XMP", "Title", "rdf xmlns <Files"), true},
        {"empty", tag("XMP", "Title", ""), true},
        {"language code", tag("XMP", "Title-en-US", "Hello"), true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new file name for each case, so the check that a refused save left no file cannot be
        // upset by an earlier case.
        const QString path = dir.filePath(QString("set%1.xml").arg(n++));
        // The Label row is the witness: its "&amp;" would come back as "&" if the case's value
        // switched decoding on for the whole file.
        const NodeList rows = {UserMetadataRows::makeTitle("XMP"), tag("XMP", "Label", "Tom &amp; Jerry"),
                               UserMetadataRows::makeTitle(c.row->Group), c.row, UserMetadataRows::makePlaceholder()};
        const UserMetadataFile::SaveResult saved = UserMetadataFile::save(path, rows);
        if (!c.kept) {
            EXPECT_FALSE(saved.written);
            EXPECT_TRUE(saved.message.startsWith("The metadata could not be saved.\n\n")) << saved.message.toStdString();
            EXPECT_TRUE(saved.message.contains(c.named)) << saved.message.toStdString();
            EXPECT_FALSE(QFile::exists(path));
            continue;
        }
        ASSERT_TRUE(saved.written) << saved.message.toStdString();
        const UserMetadataFile::LoadResult loaded = UserMetadataFile::load(path, TagCatalogue::shared());
        EXPECT_TRUE(loaded.rejections.isEmpty()) << loaded.rejections.join('\n').toStdString();
        // Two titles go in but one comes back, since the kept cases are all in XMP: title, Label,
        // then the case's row. A kept case from another group would bring a second title and make
        // this four.
        ASSERT_EQ(loaded.rows.size(), 3);
        EXPECT_EQ(loaded.rows.at(1)->Value, "Tom &amp; Jerry");
        EXPECT_EQ(loaded.rows.at(2)->Group, c.row->Group);
        EXPECT_EQ(loaded.rows.at(2)->Data, c.row->Data);
        EXPECT_EQ(loaded.rows.at(2)->Value, c.row->Value);
    }

    // Every refused row of a set is named at once.
    const UserMetadataFile::SaveResult both = UserMetadataFile::save(
        dir.filePath("both.xml"), {tag("EXIF", "Artist", "xmlns:"), tag("XMP", "Title", "ok"),
                                   tag("XMP", "Label", "<file:x"), UserMetadataRows::makePlaceholder()});
    EXPECT_FALSE(both.written);
    EXPECT_TRUE(both.message.contains("EXIF Artist") && both.message.contains("XMP Label")) << both.message.toStdString();
}

// A NUL cannot reach ExifTool, and bytes that are not UTF-8 would be read as replacement
// characters: such lines are named and skipped, the rest of the set loads.
TEST(UserMetadataFile, LinesThatCannotBeReadAreNamed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("latin1.xml");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The literal is split after \xe9 because the next letter, e, is a hex digit and would be
    // taken into the escape. That byte opens a longer UTF-8 sequence which "e" cannot continue, so
    // the line is not valid UTF-8.
    static const char body[] = "<EXIF:Artist>Ren\xe9" "e</EXIF:Artist>\n" // Latin-1
                               "<EXIF:Copyright>ok</EXIF:Copyright>\n"
                               "<XMP:Title>a\0b</XMP:Title>\n"
                               "<XMP:Label>caf\xc3\xa9</XMP:Label>\n";
    // The size is given because the body holds a NUL, where a plain C string would end; minus 1
    // leaves off the literal's own terminator.
    f.write(header + QByteArray(body, sizeof(body) - 1));
    f.close();
    const UserMetadataFile::LoadResult loaded = UserMetadataFile::load(path, TagCatalogue::shared());
    EXPECT_EQ(shape(loaded.rows), (QStringList{"T:EXIF", "EXIF|Copyright=ok", "T:XMP", "XMP|Label=café"}));
    ASSERT_EQ(loaded.rejections.size(), 2);
    EXPECT_TRUE(loaded.rejections.at(0).contains("Line 2") && loaded.rejections.at(0).contains("UTF-8"))
        << loaded.rejections.at(0).toStdString();
    EXPECT_TRUE(loaded.rejections.at(1).contains("Line 4") && loaded.rejections.at(1).contains("NUL"))
        << loaded.rejections.at(1).toStdString();
    // The message names the NUL in words and must not carry the character into text shown to the
    // user.
    EXPECT_FALSE(loaded.rejections.at(1).contains(QChar(0)));
}

// A set far larger than any set is refused before it is read, saying how large it may be.
TEST(UserMetadataFile, AFileLargerThanAnySetIsNotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.xml");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(header);
    const QByteArray line = "<EXIF:Artist>x</EXIF:Artist>\n";
    // Adds 10000 lines of 29 bytes at a time, so the file ends at most 290000 bytes above the
    // limit.
    while (f.size() <= UserMetadataLines::MaxFileBytes)
        f.write(line.repeated(10000));
    f.close();
    // Built before the clock starts: the catalogue's one-off build is no part of a load.
    const TagCatalogue& catalogue = TagCatalogue::shared();
    QElapsedTimer timer;
    timer.start();
    const UserMetadataFile::LoadResult loaded = UserMetadataFile::load(path, catalogue);
    // The short time and the header reported as not found, though the file has one, show that the
    // content was not looked at.
    EXPECT_LT(timer.elapsed(), 200);
    EXPECT_TRUE(loaded.tooLarge);
    EXPECT_FALSE(loaded.headerFound);
    EXPECT_TRUE(loaded.rows.isEmpty());
    const QString told = UserMetadataLines::tooLargeExplanation(path);
    EXPECT_TRUE(told.contains("at most 2 MB") && told.contains("huge.xml")) << told.toStdString();

    // A set of the largest size read is loaded in reasonable time.
    const qint64 lines = (UserMetadataLines::MaxFileBytes - header.size()) / line.size();
    ASSERT_TRUE(f.resize(header.size() + lines * line.size()));
    timer.restart();
    const UserMetadataFile::LoadResult largest = UserMetadataFile::load(path, catalogue);
    EXPECT_FALSE(largest.tooLarge);
    // The lines repeat one tag and all are kept; the one extra row is their shared EXIF title.
    EXPECT_EQ(largest.rows.size(), lines + 1);
    EXPECT_LT(timer.elapsed(), 2000); // about a tenth of that on an idle machine
}

TEST(UserMetadataFile, FailedSaveKeepsTheOldFile)
{
    QTemporaryDir dir;
    // A folder that is a file: fails for everyone, root included.
    const QString notAFolder = dir.filePath("plain");
    ASSERT_TRUE(UserMetadataFile::save(notAFolder, {tag("EXIF", "Artist", "old"), UserMetadataRows::makePlaceholder()}).written);
    const QByteArray plainBefore = readAll(notAFolder);
    // Here "plain" is used as a folder although it is a file, so the path cannot be created. The
    // file itself must come through unchanged.
    const UserMetadataFile::SaveResult intoFile =
        UserMetadataFile::save(notAFolder + "/Metadata.xml", {tag("EXIF", "Artist", "new"), UserMetadataRows::makePlaceholder()});
    EXPECT_FALSE(intoFile.written);
    EXPECT_TRUE(intoFile.message.startsWith("The file could not be written.\n\n")) << intoFile.message.toStdString();
    EXPECT_EQ(readAll(notAFolder), plainBefore);

    const QString folder = dir.filePath("locked");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/Metadata.xml";
    ASSERT_TRUE(UserMetadataFile::save(path, {tag("EXIF", "Artist", "old"), UserMetadataRows::makePlaceholder()}).written);
    const QByteArray before = readAll(path);
    // Reading and entering stay allowed while writing is taken away, so the old set can be reached
    // but no new file can be made beside it.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const UserMetadataFile::SaveResult r =
        UserMetadataFile::save(path, {tag("EXIF", "Artist", "new"), UserMetadataRows::makePlaceholder()});
    // Given back before any check, so that neither a failure nor the skip leaves a folder whose
    // content the temporary directory cannot delete.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Root is not bound by permission bits, so its save succeeds and there is no failure to look
    // at. The case above has already run by then.
    if (r.written)
        GTEST_SKIP() << "the folder stays writable (running as root)";
    EXPECT_TRUE(r.message.startsWith("The file could not be written.\n\n")) << r.message.toStdString();
    // The message has to go on after its fixed opening, so that the user also gets a reason.
    EXPECT_GT(r.message.size(), QString("The file could not be written.\n\n").size());
    EXPECT_EQ(readAll(path), before);
}

// A full disk or a quota stops the save part way: the set that was there stays whole, the user
// is told why, and no hidden part of the new file is left beside it.
TEST(UserMetadataFile, AFullDiskKeepsTheEarlierSetAndSaysSo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Metadata.xml");
    const NodeList earlier = {tag("EXIF", "Artist", "Ann"), tag("EXIF", "Copyright", "Ann 2001"),
                              UserMetadataRows::makePlaceholder()};
    ASSERT_TRUE(UserMetadataFile::save(path, earlier).written);
    const QByteArray before = readAll(path);
    NodeList bigger = earlier;
    // Goes first and is 300 characters long, so that a limit of 100 bytes falls inside this value:
    // the header takes 39 bytes and the opening element 17.
    bigger.insert(0, tag("XMP", "Description", QString(300, QLatin1Char('x'))));
    const qint64 newSize = UserMetadataFile::text(bigger).size();

    // Stops the write at the first byte, in the middle of the first row, and with just the last
    // byte missing. The last limit catches a save that reports success before its final bytes are
    // on disk.
    for (const qint64 limit : {qint64(0), qint64(100), newSize - 1}) {
        SCOPED_TRACE(limit);
        UserMetadataFile::SaveResult result;
        TestSupport::underFileSizeLimit(limit, [&] { result = UserMetadataFile::save(path, bigger); });
        EXPECT_FALSE(result.written);
        EXPECT_EQ(result.message, "The file could not be written.\n\nFile too large. The file that was there is kept "
                                  "as it was.");
        EXPECT_EQ(readAll(path), before);
        // Hidden files are listed too, as a part-written temporary file may have a hidden name.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Metadata.xml"});
    }
    // A first save that fails leaves nothing under the name.
    const QString fresh = dir.filePath("New.xml");
    UserMetadataFile::SaveResult first;
    // Ten bytes do not even hold the header. With no earlier file, the message must not claim that
    // one was kept.
    TestSupport::underFileSizeLimit(10, [&] { first = UserMetadataFile::save(fresh, bigger); });
    EXPECT_FALSE(first.written);
    EXPECT_EQ(first.message, "The file could not be written.\n\nFile too large.");
    EXPECT_FALSE(QFileInfo::exists(fresh));
    // With room again the new set is written whole.
    ASSERT_TRUE(UserMetadataFile::save(path, bigger).written);
    // Compares with the size computed before the failed attempts, so no cut-off content passes as
    // the full set.
    EXPECT_EQ(readAll(path).size(), newSize);
}

TEST(UserMetadataFile, ReadsAnExifToolListingOfAPhoto)
{
    if (!TestSupport::hasRealExifTool())
        GTEST_SKIP() << "exiftool not installed";
    QTemporaryDir dir;
    const QString photo = TestSupport::makeImage(dir.filePath("photo.jpg"));
    ASSERT_EQ(TestSupport::exiftoolWrite(photo, {"-EXIF:Artist=Ann", "-EXIF:ExposureTime=1/100", "-XMP-dc:Title=It's",
                                                 "-XMP-xmp:Label=Red", "-IPTC:Keywords=sea", "-GPS:GPSAltitude=12"}),
              0);
    // With -X ExifTool prints RDF/XML and escapes the apostrophe of "It's", so the Title check
    // below also covers decoding in a real listing.
    const QString listing = TestSupport::exiftoolRead(photo, {"-X"});
    const UserMetadataFile::LoadResult r = fromText(listing);
    ASSERT_TRUE(r.headerFound);
    // Nothing of an ordinary listing is refused, so loading one tells the user nothing.
    EXPECT_TRUE(r.rejections.isEmpty()) << r.rejections.join('\n').toStdString();
    const QStringList rows = shape(r.rows);
    EXPECT_TRUE(rows.contains("T:EXIF")) << rows.join('\n').toStdString();
    // The listing puts this tag under ExifIFD, which loads as EXIF.
    EXPECT_TRUE(rows.contains("EXIF|ExposureTime=1/100"));
    EXPECT_TRUE(rows.contains("T:XMP"));
    EXPECT_TRUE(rows.contains("XMP|Title=It's"));
    EXPECT_TRUE(rows.contains("XMP|Label=Red"));
    EXPECT_TRUE(rows.contains("IPTC|Keywords=sea"));
    // Title and Label come from the groups XMP-dc and XMP-xmp, yet share one title.
    EXPECT_EQ(rows.count("T:XMP"), 1);
    // Looks for tag rows and titles alike, since a passed-over group must not leave an empty title
    // either.
    for (const QString& row : rows) {
        for (const char* skipped : {"IFD0", "System", "File", "JFIF", "Composite", "ExifTool"})
            EXPECT_FALSE(row.startsWith(QString(skipped) + "|") || row == QString("T:") + skipped) << row.toStdString();
    }
    // IFD0's Artist is not taken: that directory is skipped.
    EXPECT_FALSE(rows.contains("EXIF|Artist=Ann"));

    // A real camera file, when the workplace has them.
    const QString real = TestSupport::realFixturesDir();
    // What has been checked so far stands as a pass; the camera file is an extra, and only the
    // first one found is read.
    if (real.isEmpty())
        return;
    const QStringList jpegs = QDir(real).entryList({"*.jpg", "*.JPG", "*.jpeg"}, QDir::Files);
    if (jpegs.isEmpty())
        return;
    const UserMetadataFile::LoadResult camera =
        fromText(TestSupport::exiftoolRead(QDir(real).filePath(jpegs.first()), {"-X"}));
    EXPECT_TRUE(camera.headerFound);
    EXPECT_TRUE(camera.rejections.isEmpty()) << camera.rejections.join('\n').toStdString();
    EXPECT_TRUE(shape(camera.rows).contains("T:EXIF")) << jpegs.first().toStdString();
}

TEST(UserMetadataFile, EntriesAreWrittenUnderExifToolsOwnNames)
{
    const QString text = QString(header) + "<EXIF:Interoperability Index>R98</EXIF:Interoperability Index>\n"
                                           "<EXIF:Camera Model Name>X</EXIF:Camera Model Name>\n"
                                           "<EXIF:Date/Time Original>2020:01:01 10:00:00</EXIF:Date/Time Original>\n"
                                           "<XMP:Title>T</XMP:Title>\n"
                                           "<GPS:GPSAltitude>12</GPS:GPSAltitude>\n";
    // Names known to the catalogue are replaced by ExifTool's own, for example "Camera Model Name"
    // by Model, and XMP Title gains its default language. GPSAltitude already has ExifTool's name
    // and goes through unchanged.
    const QStringList arguments = UserMetadataLines::read(text).arguments();
    EXPECT_EQ(arguments, (QStringList{"-EXIF:InteropIndex=R98", "-EXIF:Model=X",
                                      "-EXIF:DateTimeOriginal=2020:01:01 10:00:00", "-XMP:Title-x-default=T",
                                      "-GPS:GPSAltitude=12"}));
    // The argument list has been checked by now, so without ExifTool only the real write is left
    // out.
    if (!TestSupport::hasRealExifTool())
        GTEST_SKIP() << "exiftool not installed";
    QTemporaryDir dir;
    const QString photo = TestSupport::makeImage(dir.filePath("photo.jpg"));
    ASSERT_EQ(TestSupport::exiftoolWrite(photo, arguments), 0);
    // -n asks for the stored value, as ExifTool would otherwise print the longer description that
    // belongs to R98; -s3 leaves out the tag name.
    EXPECT_EQ(TestSupport::exiftoolRead(photo, {"-s3", "-n", "-InteropIndex"}).trimmed(), "R98");
    EXPECT_EQ(TestSupport::exiftoolRead(photo, {"-s3", "-XMP:Title"}).trimmed(), "T");
}
