/*
 * Checks how a number is read from the start of a text: blanks are not skipped, reading stops at
 * the first character that does not belong, and 0 stands for no number.
 */
#include "rules/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(NumberText, LeadingNumber)
{
    // A digit of another script ends the number as a letter would: 5 followed by U+0663 is 5, and
    // U+0663 alone is 0.
    const struct
    {
        const char* text;
        double number;
    } table[] = {{"46'", 46},     {"29.64\"", 29.64}, {"-12.5abc", -12.5}, {"+7", 7}, {"abc", 0}, {"", 0},
                 {"-", 0},        {".5", 0.5},        {"12.", 12},         {"1.2.3", 1.2}, {" 4", 0},
                 {"1e5", 1},      {"-.5", -0.5},      {".", 0},            {"--5", 0},     {"0x10", 0},
                 {"1,5", 1},      {"inf", 0},         {"\u0663", 0},       {"5\u0663", 5}, {"\uFF15", 0}};
    for (const auto& row : table)
        EXPECT_DOUBLE_EQ(NumberText::leadingNumber(QString::fromUtf8(row.text)), row.number) << row.text;
}

TEST(NumberText, ANumberTooLongForADoubleIsAnInfinityOfItsSign)
{
    const QString digits(400, QLatin1Char('9'));
    EXPECT_EQ(NumberText::leadingNumber(digits), INFINITY);
    EXPECT_EQ(NumberText::leadingNumber(QLatin1Char('-') + digits + QLatin1Char('\'')), -INFINITY);
    // Too many places after the point is no overflow.
    EXPECT_DOUBLE_EQ(NumberText::leadingNumber(QStringLiteral("0.") + digits), 1);
}

} // namespace
