// A tag row marked with what the catalogue built into the program says about its tag.
#include "app/ExifDataNodes.h"
#include "editor/CatalogueMarks.h"
#include "rules/tag_catalogue/TagCatalogue.h"

#include <gtest/gtest.h>

namespace {

// The explicit fromUtf8 makes this compile also where implicit conversion from char literals is
// switched off.
QStringList strings(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

// The order counts: list equality compares entry by entry, so the catalogue must offer these eight
// values in this sequence.
const QStringList orientations = strings({"Horizontal (normal)", "Mirror horizontal", "Rotate 180",
    "Mirror vertical", "Mirror horizontal and rotate 270 CW", "Rotate 90 CW",
    "Mirror horizontal and rotate 90 CW", "Rotate 270 CW"});

TEST(CatalogueMarks, MarkRowWritesTheAnswerAndClearsOldOnes)
{
    ExifDataNodes row;
    row.Group = QStringLiteral("EXIF");
    row.Data = QStringLiteral("Orientation");
    CatalogueMarks::markRow(TagCatalogue::shared(), row);
    EXPECT_TRUE(row.Writable);
    EXPECT_EQ(row.TextType, QStringLiteral("S"));
    EXPECT_EQ(row.ComboBoxContent, orientations);

    // The row is used again on purpose. It still holds Writable, "S" and the eight values from the
    // first call, so markRow has to clear all three.
    row.Group = QStringLiteral("MPF");
    CatalogueMarks::markRow(TagCatalogue::shared(), row);
    EXPECT_FALSE(row.Writable);
    EXPECT_EQ(row.TextType, QString());
    EXPECT_TRUE(row.ComboBoxContent.isEmpty());
}

} // namespace
