/*
 * Pins down the plain records the program passes around: the defaults of a new row, the test for a
 * changed value, the independence of cached copies and the reset of the module-wide state. That
 * state is shared by the whole process, so its test resets it before looking.
 */
#include "app/Caches.h"
#include "app/ExifDataNodes.h"
#include "app/GlobalMethodes.h"
#include "app/GlobalProperties.h"

#include <gtest/gtest.h>

namespace {

TEST(Records, NewRowHasItsDefaults)
{
    const ExifDataNodes row;
    EXPECT_TRUE(row.ComboBoxContent.isEmpty());
    EXPECT_EQ(row.ID, 0);
    EXPECT_EQ(row.FotoNummer, 0);
    // A null string equals an empty one in Qt, so this accepts either.
    EXPECT_EQ(row.TextType, QString());
    EXPECT_FALSE(row.Writable);
    EXPECT_FALSE(row.isTitle);
    EXPECT_FALSE(row.Check);
    EXPECT_TRUE(row.Data.isEmpty() && row.Value.isEmpty() && row.OriginalValue.isEmpty() && row.Group.isEmpty());
}

TEST(Records, ChangedCountsLetterCase)
{
    ExifDataNodes row;
    row.OriginalValue = QStringLiteral("Canon");
    row.Value = QStringLiteral("Canon");
    EXPECT_FALSE(row.isChanged());
    // Same letters, different case: a comparison that ignores case would miss this edit.
    row.Value = QStringLiteral("CANON");
    EXPECT_TRUE(row.isChanged());
    row.Value = QStringLiteral("Nikon");
    EXPECT_TRUE(row.isChanged());
}

TEST(Records, CacheCopiesAreIndependent)
{
    NodeList rows{makeNode()};
    rows[0]->Value = QStringLiteral("a");
    // The list holds pointers, so copying the list alone would share the rows and the later "b"
    // would show up in the cache. copyNodes has to duplicate the rows themselves.
    Caches cache{3, copyNodes(rows)};
    rows[0]->Value = QStringLiteral("b");
    EXPECT_EQ(cache.Nodes[0]->Value, QStringLiteral("a"));
    EXPECT_EQ(cache.FotoNummer, 3);
}

TEST(Records, ModuleStateStartsAtItsDefaults)
{
    GlobalMethodes::resetModuleState();
    EXPECT_EQ(GlobalMethodes::SelectedInformationWindow, 0);
    EXPECT_TRUE(GlobalMethodes::InformationWindow.isEmpty());
    EXPECT_TRUE(GlobalMethodes::InfoWindow.isEmpty());
    EXPECT_TRUE(GlobalMethodes::PickedDate.isEmpty());
    EXPECT_FALSE(GlobalMethodes::AddToAllDates);
    EXPECT_FALSE(GlobalMethodes::ShowInFinderWhenFinished);
    EXPECT_TRUE(GlobalMethodes::globalfolderItem.isEmpty());
    EXPECT_TRUE(GlobalMethodes::SettargetFolder.isEmpty());
    EXPECT_TRUE(GlobalProperties::sourceFile.isEmpty());
    EXPECT_TRUE(GlobalProperties::sourceFileData.isEmpty());
}

} // namespace
