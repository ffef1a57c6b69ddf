#include "platform/MapLabels.h"

#include <gtest/gtest.h>

// The meridians' labels stand on the bottom band of the map, above the credit line, and move
// up above a control that a window lays over that band.
TEST(MapLabels, MeridianLabelsStandAboveAControlOnTheBottomOfTheMap)
{
    struct Case
    {
        const char* what;
        QList<QRect> controls;
        int baseline;
    };
    // A map whose labels may reach down to 468, in a font 15 high with a descent of 3.
    const Case cases[] = {
        {"nothing on the map", {}, 464},
        {"the map type's buttons along the bottom", {QRect(0, 437, 377, 24)}, 437 - 3 - 2 - 4},
        {"a control at the top", {QRect(500, 10, 20, 40)}, 464},
        {"a control below the band", {QRect(0, 470, 100, 10)}, 464},
        {"the lower of two controls decides nothing", {QRect(0, 455, 50, 10), QRect(60, 440, 50, 30)}, 440 - 3 - 2 - 4},
        {"an empty rectangle", {QRect()}, 464},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapLabels::meridianBaseline(468, 15, 3, c.controls), c.baseline) << c.what;
}
