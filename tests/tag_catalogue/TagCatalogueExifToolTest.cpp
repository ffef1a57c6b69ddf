// The lists against the installed ExifTool: what its grouped listing prints is what the lists
// name, and the generator reproduces the checked-in lists from it.
#include "platform/ProcessRunner.h"
#include "platform/ToolLocator.h"
#include "rules/tag_catalogue/TagCatalogue.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// One printed line of the listing, with the heading it stood under. The tag is ExifTool's
// description, such as "Date/Time Original", and not the name used to write it.
struct ListedRow
{
    QString group; // the heading, in upper case as the reader keeps it
    QString tag;
    QString value;
};

// Just enough of the grouped listing's reading for these checks.
QList<ListedRow> groupedRows(const QString& listing)
{
    QList<ListedRow> rows;
    QString group;
    for (const QString& line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.contains(QStringLiteral("---"))) {
            // "---- EXIF ----" loses both runs of dashes and its spaces and leaves "EXIF", which
            // holds for the rows up to the next heading.
            group = QString(line).remove(QStringLiteral("----")).trimmed().toUpper();
            continue;
        }
        // The first colon followed by a space parts name and value. In "Date/Time Original :
        // 2024:05:06 07:08:09" the colons of the date have no space after them, and a later ": "
        // stays in the value. Lines without one are no rows.
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        if (colon < 0)
            continue;
        rows.append({group, line.left(colon).trimmed(), line.mid(colon + 2).trimmed()});
    }
    return rows;
}

// Empty when no ExifTool is found. The version is trimmed because the program ends it with a
// newline, which would spoil the comparison with the recorded version.
QString installedExifToolVersion()
{
    const QString exiftool = ToolLocator::path(Tool::ExifTool);
    if (exiftool.isEmpty())
        return {};
    return ProcessRunner::runBlocking({exiftool, {QStringLiteral("-ver")}}).outputText().trimmed();
}

TEST(TagCatalogueExifTool, GroupedListingNamesAreTheListsNames)
{
    if (!TestSupport::hasRealExifTool())
        GTEST_SKIP() << "no exiftool";
    QTemporaryDir dir;
    const QString jpeg = TestSupport::makeImage(dir.filePath(QStringLiteral("photo.jpg")));
    // One photo gets tags of three groups. GPS Position is not among them: ExifTool works it out
    // from the latitude, the longitude and their references and lists it under Composite, which
    // brings a fourth group into the check.
    ASSERT_EQ(TestSupport::exiftoolWrite(jpeg, {
        QStringLiteral("-EXIF:Orientation=Rotate 90 CW"), QStringLiteral("-EXIF:Artist=Ann"),
        QStringLiteral("-EXIF:DateTimeOriginal=2024:05:06 07:08:09"), QStringLiteral("-EXIF:OffsetTimeOriginal=+02:00"),
        QStringLiteral("-EXIF:SubSecTimeOriginal=25"), QStringLiteral("-EXIF:ExposureTime=1/250"),
        QStringLiteral("-GPSLatitude=51.5"), QStringLiteral("-GPSLatitudeRef=N"),
        QStringLiteral("-GPSLongitude=0.12"), QStringLiteral("-GPSLongitudeRef=W"),
        QStringLiteral("-XMP:Rating=3"), QStringLiteral("-XMP-xmpDM:Key=F#"), QStringLiteral("-XMP:Title=Sea"),
        QStringLiteral("-XMP:Lens=Some lens"),
        QStringLiteral("-IPTC:Urgency=5"), QStringLiteral("-IPTC:ActionAdvised=Object Kill"),
        QStringLiteral("-IPTC:Keywords=sea"), QStringLiteral("-IPTC:DateCreated=2024:05:06"),
    }), 0);
    const QString png = TestSupport::makeImage(dir.filePath(QStringLiteral("picture.png")));
    ASSERT_EQ(TestSupport::exiftoolWrite(png, {QStringLiteral("-PNG:Title=Sea"), QStringLiteral("-PNG:Author=Ann"),
                                               QStringLiteral("-PNG:CreationTime=2024:05:06 07:08:09")}), 0);

    // (Without -a ExifTool prints a tag name once per file, so no two groups share a name here.)
    const TagCatalogue& catalogue = TagCatalogue::shared();
    QSet<QString> groupsSeen;
    QMap<QString, ListedRow> byName;
    for (const QString& file : {jpeg, png}) {
        for (const ListedRow& row : groupedRows(TestSupport::exiftoolRead(file, {QStringLiteral("-g")}))) {
            // Groups without a list of their own have nothing to be compared with, and a warning
            // row is a message about the file and not a tag.
            if (TagCatalogue::listIndex(row.group) < 0 || row.tag.contains(QStringLiteral("Warning")))
                continue;
            groupsSeen.insert(row.group);
            byName.insert(row.group + QLatin1Char(':') + row.tag, row);
            const TagCatalogueEntry* entry = catalogue.findEntry(row.group, row.tag);
            // The failure names the group and the row as printed, and ends the test at the first
            // name the catalogue does not know.
            ASSERT_NE(entry, nullptr) << qPrintable(row.group) << ": '" << qPrintable(row.tag) << "'";
        }
    }
    // The loop above passes over headings it finds no list for, so it would also succeed if it had
    // checked nothing. These five groups must have been met.
    for (const char* group : {"EXIF", "XMP", "IPTC", "COMPOSITE", "PNG"})
        EXPECT_TRUE(groupsSeen.contains(QString::fromUtf8(group))) << group;

    // Rows the editors treat specially, as ExifTool prints them.
    const struct { const char* row; bool writable; const char* kind; bool hasValues; } expected[] = {
        {"EXIF:Orientation", true, "S", true},          {"EXIF:Date/Time Original", true, "D", false},
        {"EXIF:Offset Time Original", true, "D", false}, {"EXIF:Sub Sec Time Original", true, "D", false},
        {"EXIF:Exposure Time", true, "S", false},       {"EXIF:GPS Latitude Ref", true, "S", true},
        {"XMP:Rating", true, "S", false},              {"XMP:Key", true, "S", true},
        {"XMP:Lens", true, "S", false},                 {"IPTC:Urgency", true, "S", true},
        {"IPTC:Action Advised", true, "S", true},       {"IPTC:Date Created", true, "D", false},
        {"PNG:Creation Time", true, "D", false},        {"COMPOSITE:GPS Position", true, "S", false},
    };
    for (const auto& e : expected) {
        // Has to stop the test here: QMap gives an empty row for a missing key, and the checks
        // below would then ask the catalogue about a tag without a name.
        ASSERT_TRUE(byName.contains(QString::fromUtf8(e.row))) << e.row << " not in the listing";
        const ListedRow& row = byName.value(QString::fromUtf8(e.row));
        const TagLookup answer = catalogue.lookup(row.group, row.tag);
        EXPECT_EQ(answer.writable, e.writable) << e.row;
        EXPECT_EQ(answer.kind, QString::fromUtf8(e.kind)) << e.row;
        // Only whether values are offered is compared, not which ones: Orientation has a set to
        // choose from, Exposure Time has none. The next table looks at single values.
        EXPECT_EQ(!answer.values.isEmpty(), e.hasValues) << e.row;
    }
    // Values ExifTool printed for tags with a fixed set are among the values offered.
    const struct { const char* row; const char* value; } printed[] = {
        {"EXIF:Orientation", "Rotate 90 CW"}, {"EXIF:GPS Latitude Ref", "North"},
        {"XMP:Key", "F#"}, {"IPTC:Urgency", "5 (normal urgency)"}, {"IPTC:Action Advised", "Object Kill"},
    };
    // The values are compared as printed, not as written: urgency 5 comes back as "5 (normal
    // urgency)" and the reference N as "North". The catalogue has to offer the printed form. Each
    // of these rows is in the table above too, so it is known to be in the listing.
    for (const auto& p : printed) {
        const ListedRow row = byName.value(QString::fromUtf8(p.row));
        EXPECT_EQ(row.value, QString::fromUtf8(p.value)) << p.row;
        EXPECT_TRUE(catalogue.lookup(row.group, row.tag).values.contains(row.value)) << p.row;
    }
}

// Runs the generator into an empty folder and compares three copies of the lists: the new files,
// those in the source tree and, for the lists of each key, the texts built into the program.
TEST(TagCatalogueExifTool, GeneratorReproducesTheCheckedInListsByteForByte)
{
    const QString exiftool = ToolLocator::path(Tool::ExifTool);
    if (exiftool.isEmpty())
        GTEST_SKIP() << "no exiftool";
    const QString recorded = TagCatalogue::builtInExifToolVersion();
    const QString installed = installedExifToolVersion();
    // Another ExifTool may know other tags or describe them in other words, so differing lists
    // would then say nothing about the generator.
    if (installed != recorded)
        GTEST_SKIP() << "lists come from ExifTool " << qPrintable(recorded) << ", installed is " << qPrintable(installed);
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "no python3";

    const QString source = QStringLiteral(QUORVEL_SOURCE_DIR);
    QTemporaryDir out;
    const ProcessResult run = ProcessRunner::runBlocking(
        {python, {source + QStringLiteral("/tools/generate_tag_catalogue.py"), QStringLiteral("--exiftool"), exiftool,
                  QStringLiteral("--output"), out.path()}, OutputChannels::Separate, 240000});
    ASSERT_TRUE(run.succeeded()) << qPrintable(run.errorOutputText()) << qPrintable(run.errorText);

    const QDir checkedIn(source + QStringLiteral("/src/rules/tag_catalogue/lists"));
    // The order of these names matters, as the loop below pairs them by index with the built-in
    // texts. With n keys, the tag lists take 0 to n - 1 and the name lists n to 2n - 1, both in
    // the order of listKeys(). The six single files start at 2n and so must stay last.
    QStringList names;
    for (const QString& key : TagCatalogue::listKeys())
        names.append(key + QStringLiteral(".txt"));
    for (const QString& key : TagCatalogue::listKeys())
        names.append(key + QStringLiteral(".names.txt"));
    names.append(QStringLiteral("exiftool-version.txt"));
    names.append(QStringLiteral("file-system-tags.txt"));
    names.append(QStringLiteral("block-tags.txt"));
    names.append(QStringLiteral("lang-alt-tags.txt"));
    names.append(QStringLiteral("date-parts.txt"));
    names.append(QStringLiteral("list-tags.txt"));
    // The loop below opens only the files named above. Comparing the whole folders, both sorted by
    // name, also finds a list the generator no longer writes and a new one that was not checked
    // in.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files, QDir::Name), checkedIn.entryList(QDir::Files, QDir::Name));

    // Joined in the same order as `names`: first the lists, then the name lists.
    const QStringList builtIn = TagCatalogue::builtInTexts() + TagCatalogue::builtInNameTexts();
    for (qsizetype i = 0; i < names.size(); ++i) {
        QFile generated(QDir(out.path()).filePath(names.at(i)));
        QFile stored(checkedIn.filePath(names.at(i)));
        ASSERT_TRUE(generated.open(QIODevice::ReadOnly)) << qPrintable(names.at(i));
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly)) << qPrintable(names.at(i));
        // Kept in a variable because reading the file to its end leaves nothing for a second
        // readAll, and the built-in text is compared with the same bytes.
        const QByteArray bytes = generated.readAll();
        // EXPECT_TRUE on the comparison keeps the text of whole lists out of the failure message,
        // which EXPECT_EQ would print.
        EXPECT_TRUE(bytes == stored.readAll()) << qPrintable(names.at(i)) << " differs from the checked-in list";
        // And the program carries the same bytes.
        if (i < builtIn.size()) {
            EXPECT_TRUE(bytes == builtIn.at(i).toUtf8()) << qPrintable(names.at(i)) << " differs from the built-in list";
        }
    }
}

// Goes full circle: the catalogue turns a listed description into a name to write, ExifTool writes
// under that name, and the new listing must show the same description again.
TEST(TagCatalogueExifTool, KeptNamesAreWhatExifToolWrites)
{
    if (!TestSupport::hasRealExifTool())
        GTEST_SKIP() << "no exiftool";
    // Rows as the listing names them, written under the catalogue's name; read back by that name.
    QTemporaryDir dir;
    const QString jpeg = TestSupport::makeImage(dir.filePath(QStringLiteral("photo.jpg")));
    const TagCatalogue& catalogue = TagCatalogue::shared();
    const struct { const char* group; const char* row; const char* value; } rows[] = {
        {"EXIF", "Interoperability Index", "R98"},
        {"EXIF", "GPS Dilution Of Precision", "2.5"},
        {"XMP", "Author", "Ann"},
        {"XMP", "Camera Model Name", "Cam"},
    };
    QStringList arguments;
    for (const auto& r : rows) {
        const QString name = catalogue.exifToolName(QString::fromUtf8(r.group), QString::fromUtf8(r.row));
        // An empty name would give an argument such as "-EXIF:=R98", which names no tag.
        ASSERT_FALSE(name.isEmpty()) << r.row;
        // The three texts are put in with a single arg call, so a percent sign in one of them is
        // not taken for a placeholder.
        arguments.append(QStringLiteral("-%1:%2=%3").arg(QString::fromUtf8(r.group), name, QString::fromUtf8(r.value)));
    }
    ASSERT_EQ(TestSupport::exiftoolWrite(jpeg, arguments), 0);
    const QList<ListedRow> listed = groupedRows(TestSupport::exiftoolRead(jpeg, {QStringLiteral("-g")}));
    for (const auto& r : rows) {
        // The beginning of the value is enough, since ExifTool may print words after the stored
        // value, as it does for R98. Group and description have to match in full.
        const bool found = std::any_of(listed.begin(), listed.end(), [&](const ListedRow& row) {
            return row.group == QString::fromUtf8(r.group) && row.tag == QString::fromUtf8(r.row)
                   && row.value.startsWith(QString::fromUtf8(r.value));
        });
        EXPECT_TRUE(found) << r.group << ": " << r.row;
    }
}

// The catalogue's list tags are those ExifTool keeps item by item: two assignments give a list
// of two. A tag it takes as one text keeps the last, and is no list tag, whatever another
// namespace's tag of that name is (XMP Genre, History).
TEST(TagCatalogueExifTool, ListTagsAreTheTagsExifToolKeepsItemByItem)
{
    if (!TestSupport::hasRealExifTool())
        GTEST_SKIP() << "no exiftool";
    QTemporaryDir dir;
    const TagCatalogue& catalogue = TagCatalogue::shared();
    // `list` is the expected answer for both halves of the test: what the catalogue says, and
    // whether ExifTool kept both items.
    const struct
    {
        const char* group;
        const char* row; // as the listing names it, or ExifTool's own name as a set line gives it
        bool list;
    } tags[] = {
        {"IPTC", "Keywords", true},       {"IPTC", "By-line", true},
        {"IPTC", "Supplemental Categories", true}, {"XMP", "Subject", true},
        {"XMP", "Creator", true},         {"XMP", "Hierarchical Subject", true},
        {"XMP", "HierarchicalSubject", true}, {"XMP", "Title", false},
        {"XMP", "Genre", false},          {"XMP", "History", false},
        {"EXIF", "Artist", false},        {"IPTC", "Caption-Abstract", false},
    };
    // One file takes every tag twice over; one read lists each tag's items, "-" for none.
    const QString jpeg = TestSupport::makeImage(dir.filePath(QStringLiteral("p.jpg")));
    QStringList assignments;
    // With -s3 only the values are printed, one line for each tag asked for. -f prints a line even
    // for a tag that is absent, which keeps the lines in step with the table, and -sep joins the
    // items of a list with "|".
    QStringList asked{QStringLiteral("-s3"), QStringLiteral("-f"), QStringLiteral("-sep"), QStringLiteral("|")};
    for (const auto& t : tags) {
        const QString group = QString::fromUtf8(t.group);
        const QString row = QString::fromUtf8(t.row);
        EXPECT_EQ(catalogue.holdsList(group, row), t.list) << t.group << ": " << t.row;
        const QString known = catalogue.exifToolName(group, row);
        // A row the catalogue gives no name for is used as it stands, as with a row that is
        // already ExifTool's own name.
        const QString tag = QStringLiteral("-%1:%2").arg(group, known.isEmpty() ? row : known);
        // Two rows may lead to the same tag, as "Hierarchical Subject" and "HierarchicalSubject"
        // can. Assigning it again would make its list a, b, a, b, so it is written once but asked
        // for each time. The test must come before `asked` takes the tag, or nothing would be
        // written.
        if (!asked.contains(tag))
            assignments << tag + QStringLiteral("=a") << tag + QStringLiteral("=b");
        asked << tag;
    }
    ASSERT_EQ(TestSupport::exiftoolWrite(jpeg, assignments), 0);
    const QStringList read = TestSupport::exiftoolRead(jpeg, asked).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Twelve rows need twelve lines. With fewer, the loop below would read past the end of the
    // list, or compare a row with the value of another.
    ASSERT_EQ(read.size(), qsizetype(std::size(tags)));
    // Line i belongs to row i, because the tags were asked for in the order of the table. Keywords
    // must read "a|b", while Title holds one text and keeps the second assignment, "b".
    for (size_t i = 0; i < std::size(tags); ++i)
        EXPECT_EQ(read.at(i).trimmed(), tags[i].list ? QStringLiteral("a|b") : QStringLiteral("b")) << tags[i].row;
    // Read-only entries are never list tags to write.
    EXPECT_FALSE(catalogue.holdsList(QStringLiteral("PHOTOSHOP"), QStringLiteral("Layer Names")));
    // The group counts as well as the name: Keywords is a list tag under IPTC in the table above,
    // but not under GPS.
    EXPECT_FALSE(catalogue.holdsList(QStringLiteral("GPS"), QStringLiteral("Keywords")));
}

} // namespace
