// The built-in lists themselves: their grammar and invariants, telling entries, the entry form
// the user-metadata windows read, and agreement of the index with a plain first-hit scan.
#include "rules/TagNameRule.h"
#include "rules/tag_catalogue/BlockTags.h"
#include "rules/tag_catalogue/TagCatalogue.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringMatcher>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

QStringList linesOf(const QString& text)
{
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QString nameOf(const QString& line)
{
    const qsizetype open = line.indexOf(QLatin1Char('\''));
    return line.mid(open + 1, line.indexOf(QLatin1Char('\''), open + 1) - open - 1);
}

TEST(TagCatalogueLists, EveryListFollowsTheGrammarAndItsInvariants)
{
    // Names: letters, digits, blanks, "-", "/" and "."; single blanks between words.
    static const QRegularExpression entryForm(
        QStringLiteral("^[01][DS]'([A-Za-z0-9./-]+(?: [A-Za-z0-9./-]+)*)'(\\*.*)?$"));
    const QStringList texts = TagCatalogue::builtInTexts();
    ASSERT_EQ(texts.size(), TagCatalogue::ListCount);
    for (int k = 0; k < texts.size(); ++k) {
        const QString& key = TagCatalogue::listKeys().at(k);
        const QString& text = texts.at(k);
        ASSERT_FALSE(text.isEmpty()) << qPrintable(key);
        EXPECT_FALSE(text.endsWith(QLatin1Char('\n'))) << qPrintable(key);
        EXPECT_FALSE(text.contains(QLatin1Char('\r'))) << qPrintable(key);

        const QStringList lines = linesOf(text);
        QSet<QString> quotedNames;
        for (const QString& line : lines) {
            const QRegularExpressionMatch match = entryForm.match(line);
            ASSERT_TRUE(match.hasMatch()) << qPrintable(key) << ": " << qPrintable(line.left(120));
            const QString quoted = QLatin1Char('\'') + match.captured(1).toCaseFolded() + QLatin1Char('\'');
            EXPECT_FALSE(quotedNames.contains(quoted)) << qPrintable(key) << ": twice " << qPrintable(quoted);
            quotedNames.insert(quoted);
        }
        // No value list holds the quoted name of a tag of its own list.
        for (const QString& line : lines) {
            const qsizetype star = line.indexOf(QLatin1Char('*'));
            if (star < 0 || line.indexOf(QLatin1Char('\''), star) < 0)
                continue;
            const QString values = line.mid(star + 1).toCaseFolded();
            for (const QString& quoted : quotedNames)
                EXPECT_FALSE(values.contains(quoted)) << qPrintable(key) << ": " << qPrintable(quoted);
        }
    }
}

TEST(TagCatalogueLists, TellingEntriesStandAsGenerated)
{
    const struct { const char* key; const char* entry; } telling[] = {
        {"EXIF", "1S'Orientation'*Horizontal (normal)#Mirror horizontal#Rotate 180#Mirror vertical#"
                 "Mirror horizontal and rotate 270 CW#Rotate 90 CW#Mirror horizontal and rotate 90 CW#Rotate 270 CW"},
        {"EXIF", "1D'Date/Time Original'"},
        {"EXIF", "1S'GPS Latitude Ref'*North#South"},
        {"XMP", "1D'Date Created'"},
        {"XMP", "1S'Rating Percent'"},
        // A description held by a read-only table first and a writable one later is writable.
        {"XMP", "1S'Rating'"},
        {"XMP", "1S'Title'"},
        {"XMP", "1S'Label'"},
        {"XMP", "1S'Author'"},
        {"XMP", "1S'Copyright'"},
        {"QUICKTIME", "1S'Artist'"},
        {"QUICKTIME", "1S'Album'"},
        {"QUICKTIME", "1S'Comment'"},
        {"QUICKTIME", "1S'Copyright'"},
        {"QUICKTIME", "1S'Description'"},
        {"QUICKTIME", "1S'Genre'"},
        {"EXIF", "1S'Focal Plane Resolution Unit'*None#inches#cm#mm#um"},
        {"Photoshop", "1S'Photoshop Quality'"},
        {"Photoshop", "0D'Layer Modify Dates'"},
        {"PNG", "1S'Gamma'"},
        {"PNG", "1D'Creation Time'"},
        {"PNG", "0S'Color Type'*Grayscale#RGB#Palette#Grayscale with Alpha#RGB with Alpha"},
        {"PDF", "1S'Author'"},
        {"PDF", "1D'Create Date'"},
        {"PDF", "0S'Has XFA'*No#Yes"},
        {"QUICKTIME", "1D'Encoding Time'"},
        {"QUICKTIME", "1S'Year'"},
        {"QUICKTIME", "0S'Label'"},
        {"IPTC", "1S'Urgency'*0 (reserved)#1 (most urgent)#2#3#4#5 (normal urgency)#6#7#8 (least urgent)#"
                 "9 (user-defined priority)"},
        {"IPTC", "1D'Date Created'"},
        {"IPTC", "1S'Action Advised'*Object Kill#Object Replace#Object Append#Object Reference#"},
        {"ICC_Profile", "0D'Profile Date Time'"},
        {"ICC_Profile", "0S'Viewing Cond Illuminant Type'*D50#D65#D93#F2#D55#A#Equi-Power (E)#F8"},
        {"MAKERNOTES", "1S'AE Stable'*No#Yes"},
        {"COMPOSITE", "1S'GPS Position'"},
        {"COMPOSITE", "1D'Date/Time Original'"}, // ExifTool's writable SubSecDateTimeOriginal
        {"COMPOSITE", "0S'Drive Mode'*Continuous Shooting#Self-timer Operation#Single-frame Shooting"},
        // The stored form of values with sharps: escaped, so the list stays one line per tag.
        {"XMP", "1S'Key'*A#A\\##B#C#C\\##D#D\\##E#F#F\\##G#G\\#"},
    };
    for (const auto& t : telling) {
        const QStringList lines = linesOf(TagCatalogue::shared().text(QString::fromUtf8(t.key)));
        EXPECT_TRUE(lines.contains(QString::fromUtf8(t.entry))) << t.key << ": " << t.entry;
    }

    const auto first = [](const char* key) {
        return linesOf(TagCatalogue::shared().text(QString::fromUtf8(key))).value(0);
    };
    const auto last = [](const char* key) {
        const QStringList lines = linesOf(TagCatalogue::shared().text(QString::fromUtf8(key)));
        return lines.isEmpty() ? QString() : lines.last();
    };
    EXPECT_EQ(first("QUICKTIME"), QStringLiteral("1S'Cover Art'"));
    EXPECT_EQ(first("MAKERNOTES"), QStringLiteral("1S'Maker Note Version'")); // Apple's, then Canon's
    EXPECT_EQ(last("MAKERNOTES"), QStringLiteral("1D'Version Modify Date'"));
}

TEST(TagCatalogueLists, EveryEntryKeepsExifToolsTagName)
{
    // One name a line beside each list, letters, digits, "_" and "-" only.
    static const QRegularExpression nameForm(QStringLiteral("^[A-Za-z0-9_-]+$"));
    const TagCatalogue& catalogue = TagCatalogue::shared();
    const QStringList names = TagCatalogue::builtInNameTexts();
    ASSERT_EQ(names.size(), TagCatalogue::ListCount);
    for (int k = 0; k < names.size(); ++k) {
        const QString& key = TagCatalogue::listKeys().at(k);
        const QStringList lines = linesOf(names.at(k));
        const QList<TagCatalogueEntry>& entries = catalogue.entries(key);
        ASSERT_EQ(lines.size(), entries.size()) << qPrintable(key);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(nameForm.match(lines.at(i)).hasMatch()) << qPrintable(key) << ": " << qPrintable(lines.at(i));
            EXPECT_EQ(entries.at(i).tagName, lines.at(i));
        }
    }
    // Descriptions whose blanks-removed form ExifTool does not know as a tag.
    const struct { const char* key; const char* description; const char* name; } telling[] = {
        {"EXIF", "Interoperability Index", "InteropIndex"},
        {"EXIF", "GPS Dilution Of Precision", "GPSDOP"},
        {"EXIF", "Camera Model Name", "Model"},
        {"EXIF", "Date/Time Original", "DateTimeOriginal"},
        {"QUICKTIME", "Camera Model Name", "Model"},
        {"XMP", "Camera Model Name", "Model"},
        {"MAKERNOTES", "WB RGGB Levels Auto", "WB_RGGBLevelsAuto"},
        {"XMP", "Author", "Author"},
    };
    for (const auto& t : telling) {
        EXPECT_EQ(catalogue.exifToolName(QString::fromUtf8(t.key).toUpper(), QString::fromUtf8(t.description)),
                  QString::fromUtf8(t.name)) << t.key << ": " << t.description;
    }
    EXPECT_EQ(catalogue.exifToolName(QStringLiteral("EXIF"), QStringLiteral("No Such Tag")), QString());
    EXPECT_EQ(catalogue.exifToolName(QStringLiteral("MPF"), QStringLiteral("MP Image Start")), QString());
}

// The tag-name rule keeps rows read-only that ExifTool would read as other tags; no plain tag
// the catalogue lets the user edit may be among them. The entries ExifTool's tables mark as a
// whole block (maker notes, previews, IPTC-NAA; the list checked against ExifTool by the
// generator's test) are, whatever the catalogue's writable flag says.
TEST(TagCatalogueLists, EveryWritableEntryPassesTheTagNameRule)
{
    const TagCatalogue& catalogue = TagCatalogue::shared();
    int writable = 0;
    int blocks = 0;
    for (const QString& key : TagCatalogue::listKeys()) {
        const QString group = key.toUpper(); // as the grouped listing heads the rows
        for (const TagCatalogueEntry& entry : catalogue.entries(key)) {
            if (!entry.writable)
                continue;
            ++writable;
            const QString problem = TagNameRule::nameProblem(group, entry.name);
            if (BlockTags::contains(entry.tagName)) {
                ++blocks;
                EXPECT_TRUE(problem.contains(QStringLiteral("whole block")))
                    << qPrintable(key) << ": " << qPrintable(entry.name) << " gave " << qPrintable(problem);
                continue;
            }
            EXPECT_EQ(problem, QString()) << qPrintable(key) << ": " << qPrintable(entry.name);
        }
    }
    EXPECT_GT(writable, 1000);
    EXPECT_GT(blocks, 100);
    EXPECT_LT(blocks, 300);
}

TEST(TagCatalogueLists, NamesThatDoNotLineUpWithTheListAreNotUsed)
{
    const TagCatalogue lined({QStringLiteral("1S'Alpha'\n0S'Beta'")}, {QStringLiteral("AlphaTag\nBetaTag")});
    EXPECT_EQ(lined.exifToolName(QStringLiteral("EXIF"), QStringLiteral("beta")), QStringLiteral("BetaTag"));
    const TagCatalogue shortNames({QStringLiteral("1S'Alpha'\n0S'Beta'")}, {QStringLiteral("AlphaTag")});
    EXPECT_EQ(shortNames.exifToolName(QStringLiteral("EXIF"), QStringLiteral("Alpha")), QString());
    const TagCatalogue none({QStringLiteral("1S'Alpha'")});
    EXPECT_EQ(none.exifToolName(QStringLiteral("EXIF"), QStringLiteral("Alpha")), QString());
}

TEST(TagCatalogueLists, KindsFollowExifToolsTimeGroup)
{
    // Time-zone offsets and sub-seconds are dates; exposure times and self timers are not.
    const struct { const char* key; const char* tag; const char* kind; } cases[] = {
        {"EXIF", "Exposure Time", "S"},    {"EXIF", "Offset Time", "D"},
        {"EXIF", "Sub Sec Time Original", "D"}, {"MAKERNOTES", "Self Timer", "S"},
        {"EXIF", "GPS Date Stamp", "D"}, {"EXIF", "GPS Time Stamp", "D"},
    };
    for (const auto& c : cases) {
        const TagCatalogueEntry* entry = TagCatalogue::shared().findEntry(QString::fromUtf8(c.key), QString::fromUtf8(c.tag));
        ASSERT_NE(entry, nullptr) << c.tag;
        EXPECT_EQ(entry->kind, QString::fromUtf8(c.kind)) << c.tag;
    }
}

TEST(TagCatalogueLists, EntriesOfAGroupInTheirEntryForm)
{
    const TagCatalogue& catalogue = TagCatalogue::shared();
    for (const QString& key : TagCatalogue::listKeys()) {
        const QStringList lines = linesOf(catalogue.text(key));
        const QList<TagCatalogueEntry>& entries = catalogue.entries(key);
        ASSERT_EQ(entries.size(), lines.size()) << qPrintable(key);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& line = lines.at(i);
            const TagCatalogueEntry& entry = entries.at(i);
            EXPECT_EQ(entry.text, line);
            EXPECT_EQ(entry.rowTag(), line.left(2));
            EXPECT_EQ(entry.name, nameOf(line));
            EXPECT_EQ(entry.writable, line.startsWith(QLatin1Char('1')));
            EXPECT_EQ(entry.kind, line.mid(1, 1));
            EXPECT_EQ(entry.hasValueList, line.contains(QLatin1Char('*')));
            // Read-only entries carry their values too (the add-tag dialog shows them).
            if (entry.hasValueList && !line.contains(QLatin1Char('\\'))) {
                EXPECT_EQ(entry.values, line.mid(line.indexOf(QLatin1Char('*')) + 1).split(QLatin1Char('#')));
            }
        }
        // Keys ignore letter case, as the lookup's do.
        EXPECT_EQ(&catalogue.entries(key.toLower()), &entries);
    }
    // The user-metadata dialog's own key for the ICC list is not a list key of the catalogue.
    EXPECT_TRUE(catalogue.entries(QStringLiteral("ICCPROFILE")).isEmpty());
    EXPECT_TRUE(catalogue.entries(QString()).isEmpty());
    EXPECT_TRUE(catalogue.text(QStringLiteral("MPF")).isEmpty());

    // A read-only entry with values and the mended entry, as the dialog reads them.
    const auto entryNamed = [&](const char* key, const char* name) -> const TagCatalogueEntry* {
        for (const TagCatalogueEntry& e : catalogue.entries(QString::fromUtf8(key)))
            if (e.name == QString::fromUtf8(name))
                return &e;
        return nullptr;
    };
    const TagCatalogueEntry* hasXfa = entryNamed("PDF", "Has XFA");
    ASSERT_NE(hasXfa, nullptr);
    EXPECT_EQ(hasXfa->rowTag(), QStringLiteral("0S"));
    EXPECT_EQ(hasXfa->values, (QStringList{QStringLiteral("No"), QStringLiteral("Yes")}));
    const TagCatalogueEntry* key = entryNamed("XMP", "Key");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->values.size(), 12);
    EXPECT_TRUE(key->values.contains(QStringLiteral("F#")));
    EXPECT_FALSE(key->values.contains(QString()));
}

// The plain rule: the first line of the list that contains "'name'", letter case ignored.
// Searched in the whole text at once (a quoted name holds no line feed, so the first match
// lies in the first line holding it), which keeps ten thousand scans quick.
class FirstHitScan
{
public:
    explicit FirstHitScan(const QString& text) : m_text(text)
    {
        m_lineStarts.append(0);
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text.at(i) == QLatin1Char('\n'))
                m_lineStarts.append(i + 1);
    }
    int operator()(const QString& name) const
    {
        if (m_text.isEmpty() || name.contains(QLatin1Char('\n')))
            return -1;
        const QString quoted = QLatin1Char('\'') + name + QLatin1Char('\'');
        const qsizetype at = QStringMatcher(quoted, Qt::CaseInsensitive).indexIn(m_text);
        if (at < 0)
            return -1;
        return int(std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), at) - m_lineStarts.begin()) - 1;
    }
private:
    QString m_text;
    QList<qsizetype> m_lineStarts;
};

int indexHit(const TagCatalogue& catalogue, const QString& group, const QString& name)
{
    const TagCatalogueEntry* entry = catalogue.findEntry(group, name);
    return entry ? int(entry - catalogue.entries(group).constData()) : -1;
}

TEST(TagCatalogueLists, IndexAgreesWithTheFirstHitScanOnEveryEntry)
{
    const TagCatalogue& catalogue = TagCatalogue::shared();
    for (const QString& key : TagCatalogue::listKeys()) {
        const QStringList lines = linesOf(catalogue.text(key));
        const FirstHitScan firstHit(catalogue.text(key));
        const QString group = key.toUpper(); // as the reader writes headings
        for (const QString& line : lines) {
            const QString name = nameOf(line);
            for (const QString& asked : {name, name.toUpper()}) {
                const int expected = firstHit(asked);
                ASSERT_EQ(indexHit(catalogue, group, asked), expected) << qPrintable(key) << ": " << qPrintable(asked);

                // And the answer read from that line by the plain rules.
                const QString& hit = lines.at(expected);
                const TagLookup answer = catalogue.lookup(group, asked);
                EXPECT_EQ(answer.writable, hit.at(0) == QLatin1Char('1'));
                EXPECT_EQ(answer.kind, hit.at(1).toUpper() == QLatin1Char('D') ? QStringLiteral("D") : QStringLiteral("S"));
                const qsizetype star = hit.indexOf(QLatin1Char('*'));
                if (!answer.writable || star < 0) {
                    EXPECT_TRUE(answer.values.isEmpty()) << qPrintable(asked);
                } else if (!hit.contains(QLatin1Char('\\'))) {
                    EXPECT_EQ(answer.values, hit.mid(star + 1).split(QLatin1Char('#'))) << qPrintable(asked);
                }
            }
        }
    }
}

TEST(TagCatalogueLists, IndexAgreesWithTheScanOnTextsThatAreNoNames)
{
    // Fragments of values with apostrophes of their own, pieces of entries, names across parts.
    const TagCatalogue& catalogue = TagCatalogue::shared();
    for (const QString& key : TagCatalogue::listKeys()) {
        const QStringList lines = linesOf(catalogue.text(key));
        const FirstHitScan firstHit(catalogue.text(key));
        QStringList asked = {QString(), QStringLiteral("*"), QStringLiteral("#"), QStringLiteral("1S"),
                             QStringLiteral("'"), QStringLiteral("''")};
        for (qsizetype n = 0; n < lines.size(); ++n) {
            const QString& line = lines.at(n);
            const QStringList pieces = line.split(QLatin1Char('\''));
            if (pieces.size() > 3) {
                for (qsizetype i = 2; i < pieces.size(); ++i)
                    asked.append(pieces.at(i)); // the fragments between apostrophes of the values
                asked.append(pieces.at(1) + QLatin1Char('\'') + pieces.at(2)); // name'*values...
            }
            if (n % 40 == 0) {
                const QString name = nameOf(line);
                asked.append(name.left(name.size() - 1));
                asked.append(name + QLatin1Char(' '));
                asked.append(pieces.value(2));
            }
        }
        for (const QString& text : asked)
            ASSERT_EQ(indexHit(catalogue, key, text), firstHit(text)) << qPrintable(key) << ": " << qPrintable(text.left(80));
    }
}

} // namespace
