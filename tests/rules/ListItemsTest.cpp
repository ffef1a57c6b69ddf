// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "rules/ListItems.h"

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

} // namespace
