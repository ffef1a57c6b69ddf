// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "batch/IptcText.h"

#include <gtest/gtest.h>

// What a save adds to IPTC text outside ASCII, for the states a file's IPTC can be in. The
// real ExifTool tests (editor save, set batch) hold the main roads; these hold the rest.
TEST(IptcText, PlanForEachStateOfTheFilesText)
{
    // Expected where the written text needs UTF-8 and the text that stays would not be misread
    // under that declaration.
    const QStringList declare = {"-IPTC:CodedCharacterSet=UTF8"};
    const struct
    {
        const char* what;
        // Undeclared IPTC bytes arrive here read as Latin: the UTF-8 bytes C3 A9 of "é" show up as
        // "Ã©", which is how the "cafÃ©" row stands for a file that already holds UTF-8.
        const char* json; // ExifTool's -j -a -G1 -IPTC:All
        // Tag names match whatever their case: "keywords" replaces the "Keywords" list read from
        // the file, so its old Latin items no longer stand in the way of a declaration.
        QList<IptcText::Written> written;
        QStringList arguments;
        const char* refusal; // a piece of it; null: none
    } cases[] = {
        {"ASCII written: nothing to declare", R"([{"SourceFile":"a.jpg","IPTC:Caption-Abstract":"Crème"}])",
         {{"By-line", "Ann"}}, {}, nullptr},
        {"no IPTC yet", R"([{"SourceFile":"a.jpg"}])", {{"By-line", "Пётр"}}, declare, nullptr},
        {"declared UTF-8", R"([{"SourceFile":"a.jpg","IPTC:CodedCharacterSet":"UTF8","IPTC:By-line":"Ann"}])",
         {{"Keywords", "Пётр, b"}}, {}, nullptr},
        {"Latin in a list that stays",
         R"([{"SourceFile":"a.jpg","IPTC:Keywords":["a","Zürich"],"IPTC:ApplicationRecordVersion":4}])",
         {{"By-line", "Пётр"}}, {}, "Keywords"},
        {"Latin in a list that is written anew", R"([{"SourceFile":"a.jpg","IPTC:Keywords":["a","Zürich"]}])",
         {{"keywords", "Пётр"}}, declare, nullptr},
        {"Latin that stays, Latin written", R"([{"SourceFile":"a.jpg","IPTC:Caption-Abstract":"Crème"}])",
         {{"By-line", "Zürich €"}}, {}, nullptr},
        {"Latin deleted by the save", R"([{"SourceFile":"a.jpg","IPTC:Caption-Abstract":"Crème"}])",
         {{"Caption-Abstract", ""}, {"By-line", "Пётр"}}, declare, nullptr},
        {"another program's undeclared UTF-8", R"([{"SourceFile":"a.jpg","IPTC:Caption-Abstract":"cafÃ©"}])",
         {{"By-line", "Пётр"}}, declare, nullptr},
        {"another declaration, Latin written",
         R"([{"SourceFile":"a.jpg","IPTC:CodedCharacterSet":"ESC , A"}])", {{"By-line", "café"}}, {}, nullptr},
        {"another declaration, Cyrillic written",
         R"([{"SourceFile":"a.jpg","IPTC:CodedCharacterSet":"ESC , A"}])", {{"By-line", "Пётр"}}, {}, "ESC , A"},
        {"the set names the character set itself", R"([{"SourceFile":"a.jpg","IPTC:Caption-Abstract":"Crème"}])",
         {{"CodedCharacterSet", "UTF8"}, {"By-line", "Пётр"}}, {}, nullptr},
        {"the file could not be read", "", {{"By-line", "Пётр"}}, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const IptcText::Plan plan = IptcText::plan(IptcText::fromJson(QByteArray(c.json)), c.written);
        // Compared whole, so an empty list also proves that a refused save, or one needing no
        // declaration, gets no argument.
        EXPECT_EQ(plan.arguments, c.arguments);
        // A refusal is matched by the piece that tells the user the cause, the tag's name or the
        // foreign declaration; the other rows must give no message at all.
        if (c.refusal)
            EXPECT_TRUE(plan.refusal.contains(c.refusal)) << plan.refusal.toStdString();
        else
            EXPECT_EQ(plan.refusal, QString());
    }
}

TEST(IptcText, LatinIsExifToolsWindows1252)
{
    // Receives the character that does not fit: for "Ωmega" just "Ω", not the whole text.
    QString missing;
    EXPECT_TRUE(IptcText::fitsLatin("Crème brûlée, 5 € – “Zürich”", &missing));
    EXPECT_FALSE(IptcText::fitsLatin("Ωmega", &missing));
    EXPECT_EQ(missing, "Ω");
    // Windows-1252 gives byte 0x80 to €, which leaves the control character U+0080 without a byte
    // of its own. Byte 0x81 has no printable character there, so U+0081 still passes as itself.
    EXPECT_FALSE(IptcText::fitsLatin(QString(QChar(0x80)), &missing)) << "0x80 is the byte of €";
    EXPECT_TRUE(IptcText::fitsLatin(QString(QChar(0x81))));
    // Outside the basic plane, so QString holds it as two surrogates, and neither may slip through
    // as Latin. The call also shows that the second argument can be left out.
    EXPECT_FALSE(IptcText::fitsLatin("😀"));
    // Case is ignored and a leading family digit, as in "1IPTC", is accepted.
    for (const char* group : {"IPTC", "iptc", "1IPTC"})
        EXPECT_TRUE(IptcText::isIptcGroup(group)) << group;
    // The name must match as a whole: neither a trailing digit nor "iptc" inside an XMP group's
    // name is enough.
    for (const char* group : {"XMP", "IPTC2", "XMP-iptcCore", ""})
        EXPECT_FALSE(IptcText::isIptcGroup(group)) << group;
}
