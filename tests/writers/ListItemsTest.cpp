// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "editor/ListItems.h"
#include "editor/TagAssignment.h"

#include <gtest/gtest.h>

namespace {

// What an edited list value means, given the items as read: the items the edit leaves standing
// whole, only the typed text split, and no empty item.
TEST(ListItems, AnEditKeepsTheItemsAsReadAndSplitsOnlyTypedText)
{
    const QStringList read = {"Smith, John", "dog"};
    const struct
    {
        const char* what;
        const char* value;
        QStringList items;
    } cases[] = {
        {"unchanged", "Smith, John, dog", {"Smith, John", "dog"}},
        {"one added", "Smith, John, dog, bird", {"Smith, John", "dog", "bird"}},
        {"two added, typed without blanks", "Smith, John, dog, bird,fish", {"Smith, John", "dog", "bird", "fish"}},
        {"one removed", "Smith, John", {"Smith, John"}},
        {"the other removed", "dog", {"dog"}},
        {"one edited", "Smith, John, puppy", {"Smith, John", "puppy"}},
        {"the item holding a comma edited", "Smith, Johnny, dog", {"Smith", "Johnny", "dog"}},
        {"order changed", "dog, Smith, John", {"dog", "Smith, John"}},
        {"typed twice", "Smith, John, dog, Smith, John", {"Smith, John", "dog", "Smith, John"}},
        {"empty items", "cat, dog, , fish", {"cat", "dog", "fish"}},
        {"blank and trailing items", "Smith, John,  , dog, ", {"Smith, John", "dog"}},
        {"nothing left", " , ", {}},
        {"emptied", "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListItems::meant(c.value, read), c.items) << c.what;

    // Without items as read (a row added, a set line, a list without commas) all is typed text,
    // split at its commas as ExifTool splits a typed list.
    EXPECT_EQ(ListItems::meant("Smith, John, dog"), (QStringList{"Smith", "John", "dog"}));
    EXPECT_EQ(ListItems::meant("cat, dog, , fish"), (QStringList{"cat", "dog", "fish"}));
    // An item as read with a comma and no blank after it is one item too.
    EXPECT_EQ(ListItems::meant("1,5 mm, dog, bird", {"1,5 mm", "dog"}), (QStringList{"1,5 mm", "dog", "bird"}));
    // Where the pieces could be cut into items in more than one way, the items as read that
    // still stand first and last keep their cut; between them the longest item as read wins.
    EXPECT_EQ(ListItems::meant("a, b, a, b", {"a, b", "a", "b"}), (QStringList{"a, b", "a", "b"}));
    EXPECT_EQ(ListItems::meant("a, b, a, b, c", {"a, b", "a", "b"}), (QStringList{"a, b", "a", "b", "c"}));
    EXPECT_EQ(ListItems::meant("x, a, b, a, b", {"a", "b", "a, b"}), (QStringList{"x", "a", "b", "a, b"}));
    EXPECT_EQ(ListItems::meant("a, b, c, d", {"d", "a, b", "a, b, c"}), (QStringList{"a, b, c", "d"}));
}

// Each item of a list tag is an assignment of its own; an item that holds a comma keeps the
// command from having ExifTool split values at commas.
TEST(ListItems, ListTagsAreWrittenOneAssignmentPerItem)
{
    ExifDataNodesPtr subject = makeNode();
    subject->Group = "XMP";
    subject->Data = "Subject";
    subject->OriginalValue = "Smith, John, dog";
    subject->OriginalItems = {"Smith, John", "dog"};
    subject->Value = "Smith, John, dog, bird";
    ExifDataNodesPtr keywords = makeNode();
    keywords->Group = "IPTC";
    keywords->Data = "Keywords";
    keywords->OriginalValue = "cat";
    keywords->Value = "cat, , fish";
    ExifDataNodesPtr artist = makeNode();
    artist->Group = "EXIF";
    artist->Data = "Artist";
    artist->OriginalValue = "A";
    artist->Value = "Doe, , Jane"; // no list: as typed

    const TagAssignment::RowPass pass = TagAssignment::rowPass({subject, keywords, artist});
    EXPECT_EQ(pass.arguments, (QStringList{"-XMP:Subject=Smith, John", "-XMP:Subject=dog", "-XMP:Subject=bird",
                                           "-IPTC:Keywords=cat", "-IPTC:Keywords=fish", "-EXIF:Artist=Doe, , Jane"}));
    EXPECT_TRUE(pass.itemsHoldCommas);
    EXPECT_EQ(TagAssignment::listItemsOption(pass.itemsHoldCommas), QStringList{});
    ASSERT_EQ(pass.assigned.size(), 3);
    EXPECT_EQ(pass.assigned.at(0).written, "Smith, John, dog, bird");
    EXPECT_EQ(pass.assigned.at(0).items, (QStringList{"Smith, John", "dog", "bird"}));
    EXPECT_EQ(pass.assigned.at(1).written, "cat, fish");

    // No item holds a comma: values given whole are split for ExifTool's other lists as before.
    subject->Value = "dog, bird";
    const TagAssignment::RowPass plain = TagAssignment::rowPass({subject});
    EXPECT_EQ(plain.arguments, (QStringList{"-XMP:Subject=dog", "-XMP:Subject=bird"}));
    EXPECT_FALSE(plain.itemsHoldCommas);
    EXPECT_EQ(TagAssignment::listItemsOption(plain.itemsHoldCommas), (QStringList{"-sep", ", "}));

    // A list emptied, or left with nothing but separators, goes.
    subject->Value = ", ";
    EXPECT_EQ(TagAssignment::rowPass({subject}).arguments, QStringList{"-XMP:Subject="});

    // A set line's value is typed text; a tag that is no list takes it whole.
    EXPECT_EQ(TagAssignment::valueArguments("IPTC", "Keywords", "a, , b"),
              (QStringList{"-IPTC:Keywords=a", "-IPTC:Keywords=b"}));
    EXPECT_EQ(TagAssignment::valueArguments("XMP", "HierarchicalSubject", "a|b, c"),
              (QStringList{"-XMP:HierarchicalSubject=a|b", "-XMP:HierarchicalSubject=c"}));
    EXPECT_EQ(TagAssignment::valueArguments("XMP", "Title", "a, , b"), QStringList{"-XMP:Title-x-default=a, , b"});
}

} // namespace
