// The lookup as the editors' reading threads use it, on the lists built into the program.
#include "rules/tag_catalogue/TagCatalogue.h"

#include <gtest/gtest.h>

namespace {

const TagCatalogue& catalogue()
{
    return TagCatalogue::shared();
}

QStringList strings(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

struct LookupCase
{
    const char* group;
    const char* tag;
    bool writable;
    const char* kind;
    QStringList values;
};

void PrintTo(const LookupCase& c, std::ostream* os)
{
    *os << c.group << " / '" << c.tag << "'";
}

class LookupTable : public ::testing::TestWithParam<LookupCase>
{
};

TEST_P(LookupTable, AnswersAsTheListsSay)
{
    const LookupCase& c = GetParam();
    const TagLookup answer = catalogue().lookup(QString::fromUtf8(c.group), QString::fromUtf8(c.tag));
    EXPECT_EQ(answer.writable, c.writable);
    EXPECT_EQ(answer.kind, QString::fromUtf8(c.kind));
    EXPECT_EQ(answer.values, c.values);
}

const QStringList orientations = strings({"Horizontal (normal)", "Mirror horizontal", "Rotate 180",
    "Mirror vertical", "Mirror horizontal and rotate 270 CW", "Rotate 90 CW",
    "Mirror horizontal and rotate 90 CW", "Rotate 270 CW"});

INSTANTIATE_TEST_SUITE_P(Rules, LookupTable, ::testing::Values(
    // Tag names and groups in any letter case.
    LookupCase{"EXIF", "GPS Latitude Ref", true, "S", strings({"North", "South"})},
    LookupCase{"EXIF", "gps latitude ref", true, "S", strings({"North", "South"})},
    LookupCase{"exif", "GPS LATITUDE REF", true, "S", strings({"North", "South"})},
    LookupCase{"EXIF", "Orientation", true, "S", orientations},
    LookupCase{"EXIF", "Date/Time Original", true, "D", {}},
    // "ICC_PROFILE" (the reader's upper-case heading) and "PHOTOSHOP" choose their lists.
    LookupCase{"ICC_PROFILE", "Profile Date Time", false, "D", {}},
    LookupCase{"ICC_PROFILE", "Viewing Cond Illuminant Type", false, "S", {}},
    LookupCase{"PHOTOSHOP", "Photoshop Quality", true, "S", {}},
    LookupCase{"PHOTOSHOP", "Layer Modify Dates", false, "D", {}},
    LookupCase{"PNG", "Gamma", true, "S", {}},
    LookupCase{"PNG", "Creation Time", true, "D", {}},
    // A read-only entry keeps its value list to itself.
    LookupCase{"PDF", "Has XFA", false, "S", {}},
    LookupCase{"PNG", "Color Type", false, "S", {}},
    LookupCase{"PDF", "Create Date", true, "D", {}},
    LookupCase{"PDF", "Author", true, "S", {}},
    LookupCase{"QUICKTIME", "Encoding Time", true, "D", {}},
    // QuickTime 'Year' is read-only and a date in the first table, writable text in ItemList.
    LookupCase{"QUICKTIME", "Year", true, "S", {}},
    LookupCase{"QUICKTIME", "Artist", true, "S", {}},
    // The empty value ExifTool lists for IPTC is a value like any other.
    LookupCase{"IPTC", "Action Advised", true, "S",
               strings({"Object Kill", "Object Replace", "Object Append", "Object Reference", ""})},
    LookupCase{"IPTC", "Urgency", true, "S", strings({"0 (reserved)", "1 (most urgent)", "2", "3", "4",
               "5 (normal urgency)", "6", "7", "8 (least urgent)", "9 (user-defined priority)"})},
    LookupCase{"IPTC", "Date Created", true, "D", {}},
    // A read-only table met first does not lock a description another table can write.
    LookupCase{"XMP", "Rating", true, "S", {}},
    LookupCase{"XMP", "Rating Percent", true, "S", {}},
    LookupCase{"XMP", "Title", true, "S", {}},
    LookupCase{"XMP", "Label", true, "S", {}},
    LookupCase{"XMP", "Author", true, "S", {}},
    LookupCase{"XMP", "Date Created", true, "D", {}},
    // Note names with sharps stay whole.
    LookupCase{"XMP", "Key", true, "S",
               strings({"A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#"})},
    LookupCase{"MAKERNOTES", "AE Stable", true, "S", strings({"No", "Yes"})},
    LookupCase{"MAKERNOTES", "Maker Note Version", true, "S", {}},
    LookupCase{"COMPOSITE", "GPS Position", true, "S", {}},
    LookupCase{"COMPOSITE", "Date/Time Original", true, "D", {}}, // ExifTool writes SubSecDateTimeOriginal
    LookupCase{"COMPOSITE", "Drive Mode", false, "S", {}},
    // Groups outside the ten, missing tags and empty names are read-only with no kind.
    LookupCase{"MPF", "MP Image Start", false, "", {}},
    LookupCase{"GENERAL (MEDIAINFO)", "Format", false, "", {}},
    LookupCase{"", "Orientation", false, "", {}},
    LookupCase{"ICC", "Profile Date Time", false, "", {}},
    LookupCase{"EXIF", "No Such Tag Anywhere", false, "", {}},
    LookupCase{"EXIF", "", false, "", {}},
    LookupCase{"XMP", "", false, "", {}},
    // A tag of one list is unknown to another.
    LookupCase{"IPTC", "Orientation", false, "", {}},
    // Surrounding text of the entry never matches: the apostrophes belong to the search text.
    LookupCase{"EXIF", "GPS Latitude", true, "S", {}},
    LookupCase{"EXIF", "Latitude Ref", false, "", {}},
    LookupCase{"EXIF", "North", false, "", {}}));

TEST(TagCatalogueLookup, QuotesKeepNamesApart)
{
    // 'Album Artist' stands before 'Artist' in the QuickTime list, 'Lens Model' before 'Lens'
    // in the XMP list; a search without the apostrophes would stop at the longer names.
    const struct { const char* group; const char* tag; } cases[] = {
        {"QUICKTIME", "Artist"}, {"XMP", "Lens"}, {"EXIF", "Make"}, {"EXIF", "Camera Model Name"},
        {"MAKERNOTES", "Lens Type"}, {"EXIF", "Date/Time Original"},
    };
    for (const auto& c : cases) {
        const TagCatalogueEntry* entry = catalogue().findEntry(QString::fromUtf8(c.group), QString::fromUtf8(c.tag));
        ASSERT_NE(entry, nullptr) << c.group << " " << c.tag;
        EXPECT_EQ(entry->name, QString::fromUtf8(c.tag)) << c.group;
    }
}

TEST(TagCatalogueLookup, EveryIccProfileAnswerIsReadOnly)
{
    const QList<TagCatalogueEntry>& entries = catalogue().entries(QStringLiteral("ICC_Profile"));
    ASSERT_FALSE(entries.isEmpty());
    for (const TagCatalogueEntry& entry : entries) {
        const TagLookup answer = catalogue().lookup(QStringLiteral("ICC_PROFILE"), entry.name);
        EXPECT_FALSE(answer.writable) << qPrintable(entry.name);
        EXPECT_TRUE(answer.values.isEmpty()) << qPrintable(entry.name);
    }
}

TEST(TagCatalogueLookup, LensTypeComesFromTheFirstMakersTable)
{
    const TagLookup answer = catalogue().lookup(QStringLiteral("MAKERNOTES"), QStringLiteral("Lens Type"));
    EXPECT_TRUE(answer.writable);
    ASSERT_GE(answer.values.size(), 2);
    EXPECT_EQ(answer.values.at(0), QStringLiteral("n/a"));
    EXPECT_EQ(answer.values.at(1), QStringLiteral("Canon EF 50mm f/1.8"));
}

TEST(TagCatalogueLookup, ValuesHoldingSharpsSurviveWhole)
{
    // The only other value with "#" is a Minolta date-imprint setting.
    const TagLookup imprint = catalogue().lookup(QStringLiteral("MAKERNOTES"), QStringLiteral("Data Imprint"));
    ASSERT_TRUE(imprint.writable);
    EXPECT_TRUE(imprint.values.contains(QStringLiteral("Text + ID#")));
    for (const QString& value : imprint.values)
        EXPECT_FALSE(value.isEmpty());
}

} // namespace
