// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "editor/EditorReading.h"
#include "editor/EditorPolicy.h"
#include "editor/ListItemsReading.h"
#include "platform/ToolLocator.h"
#include "support/TestSupport.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

ExifDataNodesPtr find(const NodeList& rows, const QString& group, const QString& name)
{
    for (const ExifDataNodesPtr& r : rows) {
        if (!r->isTitle && r->Group == group && r->Data == name)
            return r;
    }
    return {};
}

// The editors' read knows the items of a list whose value cannot tell them, and shows the value
// as the listing does.
TEST(ListItemsReading, TheReadKeepsTheItemsOfListsWhoseValueHoldsACommaAndShowsTheListing)
{
    if (!TestSupport::hasRealExifTool())
        GTEST_SKIP() << "exiftool not installed";
    ToolLocator::setPath(Tool::ExifTool, QStandardPaths::findExecutable("exiftool"));
    QTemporaryDir dir;
    const QString file = TestSupport::makeImage(dir.filePath("p.jpg"));
    ASSERT_EQ(TestSupport::exiftoolWrite(file, {"-XMP-dc:Subject=Smith, John", "-XMP-dc:Subject=dog",
                                                "-IPTC:Keywords=Paris, France", "-XMP-dc:Creator=Ann",
                                                "-XMP-dc:Creator=Bob", "-EXIF:Artist=Doe, Jane",
                                                "-XMP-lr:HierarchicalSubject=a,b"}),
              0);
    const EditorReading::Result read = EditorReading::read(file, false, 0, EditorPolicy::perFile());
    const struct
    {
        const char* group;
        const char* name;
        const char* shown;
        QStringList items;
    } expected[] = {
        {"XMP", "Subject", "Smith, John, dog", {"Smith, John", "dog"}},
        {"IPTC", "Keywords", "Paris, France", {"Paris, France"}},
        {"XMP", "Hierarchical Subject", "a,b", {"a,b"}},
        {"XMP", "Creator", "Ann, Bob", {"Ann", "Bob"}},
        {"EXIF", "Artist", "Doe, Jane", {}}, // no list
    };
    for (const auto& e : expected) {
        const ExifDataNodesPtr row = find(read.nodes, e.group, e.name);
        ASSERT_TRUE(row) << e.name;
        EXPECT_EQ(row->Value, e.shown) << e.name;
        EXPECT_EQ(row->OriginalValue, e.shown) << e.name;
        EXPECT_EQ(row->OriginalItems, e.items) << e.name;
    }

    // A file whose lists hold one item each and no comma needs no second listing.
    const QString plain = TestSupport::makeImage(dir.filePath("plain.jpg"));
    ASSERT_EQ(TestSupport::exiftoolWrite(plain, {"-XMP-dc:Subject=cat", "-IPTC:Keywords=dog", "-EXIF:Artist=Doe, Jane"}), 0);
    const EditorReading::Result plainRead = EditorReading::read(plain, false, 0, EditorPolicy::perFile());
    EXPECT_TRUE(ListItemsReading::rowsToRead(plainRead.nodes, plainRead.nodes.size()).isEmpty());
    ToolLocator::reset();
}

// The items are taken only where the second listing matches the row: the same tag at the same
// place among rows so named, and its items joined as the listing joins them give the value shown.
TEST(ListItemsReading, ItemsAreTakenOnlyWhereTheyMakeUpTheValueShown)
{
    auto tagRow = [](const char* group, const char* name, const char* value) {
        ExifDataNodesPtr r = makeNode();
        r->Group = group;
        r->Data = name;
        r->Value = r->OriginalValue = value;
        r->Writable = true;
        return r;
    };
    ExifDataNodesPtr heading = makeNode();
    heading->isTitle = true;
    heading->Data = heading->Group = "XMP";
    NodeList rows = {heading, tagRow("XMP", "Subject", "a, b, c"), tagRow("XMP", "Subject", "x, y"),
                     tagRow("XMP", "Creator", "Ann, Bob"), tagRow("IPTC", "Keywords", "k, l")};
    const QList<qsizetype> which = ListItemsReading::rowsToRead(rows, rows.size());
    ASSERT_EQ(which, (QList<qsizetype>{1, 2, 3, 4}));

    // A character that a value holds is never the separator.
    rows.at(3)->Value = rows.at(3)->OriginalValue = QString("Ann") + QChar(0xE000) + ", Bob";
    const QChar separator = ListItemsReading::separatorFor(rows, which);
    EXPECT_EQ(separator, QChar(0xE001));
    EXPECT_TRUE(ListItemsReading::arguments("/p.jpg", rows, which, separator)
                == (QStringList{"-g", "-sep", QString(separator), "-XMP:Subject", "-XMP:Creator", "-IPTC:Keywords", "--",
                                "/p.jpg"}));

    const QString s(separator);
    const QString output = "---- XMP ----\n"
                           "Subject                         : a, b" + s + "c\n"
                           "Subject                         : x" + s + "z\n" // not the value shown
                           "---- IPTC ----\n"
                           "Keywords                        : k, l\n";
    ListItemsReading::takeItems(rows, which, output, separator);
    EXPECT_EQ(rows.at(1)->OriginalItems, (QStringList{"a, b", "c"}));
    EXPECT_EQ(rows.at(2)->OriginalItems, QStringList{});
    EXPECT_EQ(rows.at(3)->OriginalItems, QStringList{}); // not listed again
    EXPECT_EQ(rows.at(4)->OriginalItems, QStringList{"k, l"});
}

} // namespace
