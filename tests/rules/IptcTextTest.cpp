// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "rules/IptcText.h"

#include <gtest/gtest.h>

// What a save adds to IPTC text outside ASCII, for the states a file's IPTC can be in. The
// real ExifTool tests (editor save, set batch) hold the main roads; these hold the rest.
TEST(IptcText, PlanForEachStateOfTheFilesText)
{
    // Once the text is declared UTF-8, Latin bytes already in the file would be read wrongly. So
    // where this argument is added, Latin text that the declaration governs and the save leaves in
    // place is sent again beside it.
    const QString declare = "-IPTC:CodedCharacterSet=UTF8";
    // Near the byte limits: By-line and City hold 32 bytes, Keywords 64 each item.
    const QString longLatinCity = QString("Saint-Rémy-de-Provence, Bouches-") + "é"; // 33 letters
    // Fits City's 32 bytes in Latin but not in UTF-8, so it blocks a save that needs UTF-8 for
    // Cyrillic and does not hinder one whose typed text is Latin too.
    const QString cityInLatin = QString("Saint-Rémy-de-Provence à l'été"); // 30 bytes in Latin, 33 in UTF-8
    // Too long for By-line in UTF-8 but not in Latin, so the plan leaves the declaration out and
    // the text can go in as Latin.
    const QString accents = QString("é").repeated(20);                      // 20 bytes in Latin, 40 in UTF-8
    // Cyrillic has no Latin form to fall back on, so in By-line, with its 32 bytes, this has to be
    // refused.
    const QString cyrillic = QString("Ж").repeated(20);                     // 40 bytes in UTF-8
    // Two of these joined by ", " make 122 bytes and still pass, as the 64 bytes hold for each
    // item. Three letters more make one item 66 bytes, which is refused.
    const QString keyword = QString("Ж").repeated(30);                      // 60 bytes in UTF-8
    const struct
    {
        const char* what;
        // Empty means the file could not be read. Text outside ASCII then goes through without an
        // argument or a refusal, while ASCII is still checked against the limits.
        QByteArray json; // ExifTool's -j -a -G1 -IPTC:All
        // A tag, the value as typed and, for some lists, the items it means. An empty value is a
        // deletion. Tag names match without regard to case: "keywords" replaces the file's
        // Keywords, so the old items are not sent again.
        QList<IptcText::Written> written;
        // What the plan adds to the save's own assignments. In a list with Latin text all items
        // are sent again, as assigning replaces the whole list: ["a","Zürich"] needs "a" too.
        // "cafÃ©" is what the two UTF-8 bytes of é look like when read as Latin: declaring UTF-8
        // alone puts it right, but in a list with a Latin item it is sent as "café" with the rest.
        QStringList arguments;
        // The limit is held against the bytes stored, not those typed. The Prefs text is stored as
        // its four values joined by colons: 1, 2, 3 and 58 letters take 6 + 58 = 64 bytes and
        // pass, 59 letters take 65 and are refused. The time 10:00:00+02:00 has 14 characters but
        // is stored without its colons, in 11.
        QString refusal; // a piece of it; none: "" (a null char pointer)
        // Set when a list item sent again holds a comma. Splitting lists at commas would then turn
        // "Zürich, Schweiz" into two keywords. A comma in Caption-Abstract, which is no list,
        // leaves it false.
        bool itemsHoldCommas = false;
    } cases[] = {
        {"ASCII written: nothing to declare", R"([{"SourceFile":"a.jpg","IPTC:Caption-Abstract":"Crème"}])",
         {{"By-line", "Ann"}}, {}, nullptr},
        {"no IPTC yet", R"([{"SourceFile":"a.jpg"}])", {{"By-line", "Пётр"}}, {declare}, nullptr},
        {"declared UTF-8", R"([{"SourceFile":"a.jpg","IPTC:CodedCharacterSet":"UTF8","IPTC:By-line":"Ann"}])",
         {{"Keywords", "Пётр, b"}}, {}, nullptr},
        {"Latin in a list that stays: written again item by item",
         R"([{"SourceFile":"a.jpg","IPTC:Keywords":["a","Zürich"],"IPTC:ApplicationRecordVersion":4}])",
         {{"By-line", "Пётр"}}, {declare, "-IPTC:Keywords=a", "-IPTC:Keywords=Zürich"}, nullptr},
        {"Latin in a list that is written anew", R"([{"SourceFile":"a.jpg","IPTC:Keywords":["a","Zürich"]}])",
         {{"keywords", "Пётр"}}, {declare}, nullptr},
        {"Latin that stays, Latin written", R"([{"SourceFile":"a.jpg","IPTC:Caption-Abstract":"Crème"}])",
         {{"By-line", "Zürich €"}}, {}, nullptr},
        {"Latin deleted by the save", R"([{"SourceFile":"a.jpg","IPTC:Caption-Abstract":"Crème"}])",
         {{"Caption-Abstract", ""}, {"By-line", "Пётр"}}, {declare}, nullptr},
        {"another program's undeclared UTF-8", R"([{"SourceFile":"a.jpg","IPTC:Caption-Abstract":"cafÃ©"}])",
         {{"By-line", "Пётр"}}, {declare}, nullptr},
        {"Latin and another program's UTF-8 in one list, one item alone in another",
         R"([{"SourceFile":"a.jpg","IPTC:Keywords":["Köln","cafÃ©","x"],"IPTC:By-line":"Zoë"}])",
         {{"Caption-Abstract", "Пётр"}},
         {declare, "-IPTC:By-line=Zoë", "-IPTC:Keywords=Köln", "-IPTC:Keywords=café", "-IPTC:Keywords=x"}, nullptr},
        {"an item holding a comma keeps the lists from being split",
         R"([{"SourceFile":"a.jpg","IPTC:Keywords":"Zürich, Schweiz"}])", {{"By-line", "Пётр"}},
         {declare, "-IPTC:Keywords=Zürich, Schweiz"}, nullptr, true},
        {"a comma in a text that is no list", R"([{"SourceFile":"a.jpg","IPTC:Caption-Abstract":"café, lait"}])",
         {{"By-line", "Пётр"}}, {declare, "-IPTC:Caption-Abstract=café, lait"}, nullptr},
        {"the envelope's text is not governed by the declaration",
         R"([{"SourceFile":"a.jpg","IPTC:Destination":"Zürich"}])", {{"By-line", "Пётр"}}, {declare}, nullptr},
        {"text outside ASCII only in the envelope", R"([{"SourceFile":"a.jpg","IPTC:Caption-Abstract":"Crème"}])",
         {{"Destination", "Пётр"}}, {}, nullptr},
        {"another declaration read as Latin, Latin written",
         R"([{"SourceFile":"a.jpg","IPTC:CodedCharacterSet":"ESC , A"}])", {{"By-line", "café"}}, {}, nullptr},
        {"another declaration read as Latin, Cyrillic written",
         R"([{"SourceFile":"a.jpg","IPTC:CodedCharacterSet":"ESC , A","IPTC:City":"Köln"}])",
         {{"By-line", "Пётр"}}, {declare, "-IPTC:City=Köln"}, nullptr},
        {"an encoding ExifTool cannot write", R"([{"SourceFile":"a.jpg","IPTC:CodedCharacterSet":"ESC % /"}])",
         {{"By-line", "café"}}, {}, "ESC % /"},
        {"the set names the character set itself", R"([{"SourceFile":"a.jpg","IPTC:Caption-Abstract":"Crème"}])",
         {{"CodedCharacterSet", "UTF8"}, {"By-line", "Пётр"}}, {}, nullptr},
        {"the file could not be read", "", {{"By-line", "Пётр"}}, {}, nullptr},
        // No value is cut: one that outgrows its tag in UTF-8 keeps Latin where it can.
        {"Latin text that would outgrow its tag in UTF-8",
         QByteArray(R"([{"SourceFile":"a.jpg","IPTC:City":")") + cityInLatin.toUtf8() + R"("}])",
         {{"By-line", "Пётр"}}, {}, "City"},
        {"the same text, with Latin typed, stays Latin",
         QByteArray(R"([{"SourceFile":"a.jpg","IPTC:City":")") + cityInLatin.toUtf8() + R"("}])",
         {{"By-line", "Zoë"}}, {}, nullptr},
        {"typed text that outgrows its tag in UTF-8 but not in Latin", R"([{"SourceFile":"a.jpg"}])",
         {{"By-line", accents}}, {}, nullptr},
        {"typed text that outgrows its tag in UTF-8", R"([{"SourceFile":"a.jpg"}])", {{"By-line", cyrillic}}, {},
         "By-line"},
        {"typed text that outgrows its tag in Latin", R"([{"SourceFile":"a.jpg","IPTC:Caption-Abstract":"Crème"}])",
         {{"City", longLatinCity}}, {}, "City"},
        {"typed text that outgrows its tag in a file declared UTF-8",
         R"([{"SourceFile":"a.jpg","IPTC:CodedCharacterSet":"UTF8"}])", {{"By-line", cyrillic}}, {}, "By-line"},
        {"the limit holds for each item of a list", R"([{"SourceFile":"a.jpg"}])",
         {{"Keywords", keyword + ", " + keyword, {keyword, keyword}}}, {declare}, nullptr},
        {"an item of a list beyond it", R"([{"SourceFile":"a.jpg"}])",
         {{"Keywords", keyword + "ЖЖЖ, a", {keyword + "ЖЖЖ", "a"}}}, {}, "Keywords"},
        // ASCII is a byte a character in any set: held to the limit without the file's text.
        {"ASCII beyond its tag's limit, the file unread", "", {{"By-line", QString(33, 'b')}}, {},
         "\"" + QString(33, 'b') + "\" does not fit into IPTC By-line, which holds 32 bytes: it takes 33, and "
                                    "ExifTool would cut it"},
        {"ASCII at its tag's limit", "", {{"Caption-Abstract", QString(2000, 'c')}}, {}, nullptr},
        {"a long value is told by its beginning", "", {{"Caption-Abstract", QString(2001, 'c')}}, {},
         "\"" + QString(50, 'c') + "…\" does not fit into IPTC Caption-Abstract, which holds 2000 bytes: it takes 2001"},
        {"an ASCII item of a list beyond it", "", {{"Keywords", "a, " + QString(65, 'k'), {"a", QString(65, 'k')}}},
         {}, "Keywords, which holds 64 bytes: it takes 65"},
        {"ASCII beyond its limit beside text outside ASCII", R"([{"SourceFile":"a.jpg"}])",
         {{"City", "Zürich"}, {"By-line", QString(40, 'b')}}, {}, "By-line, which holds 32 bytes: it takes 40"},
        {"ASCII beyond its limit where the set names the character set", "",
         {{"CodedCharacterSet", "UTF8"}, {"By-line", QString(40, 'b')}}, {}, "By-line"},
        {"a deletion", "", {{"By-line", ""}}, {}, nullptr},
        {"a tag that holds no text", "", {{"Urgency", "5 (normal urgency)"}}, {}, nullptr},
        // ExifTool stores some text in a form of its own, whose bytes are what the limit counts.
        {"a time, stored in 11 bytes", "", {{"TimeCreated", "10:00:00+02:00"}}, {}, nullptr},
        {"a value of a value list, stored as its code", "", {{"ObjectCycle", "Both Morning and Evening"}}, {},
         nullptr},
        {"PhotoMechanic's preferences, stored short",
         "", {{"Prefs", "Tagged:1, ColorClass:2, Rating:3, FrameNum:" + QString(58, 'f')}}, {}, nullptr},
        {"PhotoMechanic's preferences, stored one byte over", "",
         {{"Prefs", "Tagged:1, ColorClass:2, Rating:3, FrameNum:" + QString(59, 'f')}}, {}, "it takes 65"},
        {"other text in PhotoMechanic's preferences", "", {{"Prefs", QString(65, 'p')}}, {}, "it takes 65"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const IptcText::Plan plan = IptcText::plan(IptcText::fromJson(c.json), c.written);
        // The order counts too: the declaration comes first, then the tags by name, each list's
        // items in their own order. By-line comes before Keywords even where the JSON has them the
        // other way round.
        EXPECT_EQ(plan.arguments, c.arguments);
        EXPECT_EQ(plan.itemsHoldCommas, c.itemsHoldCommas);
        if (!c.refusal.isEmpty())
            EXPECT_TRUE(plan.refusal.contains(c.refusal)) << plan.refusal.toStdString();
        else
            EXPECT_EQ(plan.refusal, QString());
    }
}

TEST(IptcText, LatinIsExifToolsWindows1252)
{
    QString missing;
    EXPECT_TRUE(IptcText::fitsLatin("Crème brûlée, 5 € – “Zürich”", &missing));
    EXPECT_FALSE(IptcText::fitsLatin("Ωmega", &missing));
    EXPECT_EQ(missing, "Ω");
    EXPECT_FALSE(IptcText::fitsLatin(QString(QChar(0x80)), &missing)) << "0x80 is the byte of €";
    // Windows-1252 assigns no character to byte 0x81, so U+0081 can pass through as that byte
    // without being taken for another.
    EXPECT_TRUE(IptcText::fitsLatin(QString(QChar(0x81))));
    EXPECT_FALSE(IptcText::fitsLatin("😀"));
    // The group matches without regard to case and may carry a family number in front. A longer
    // name that merely contains it, as "XMP-iptcCore" does, is another group.
    for (const char* group : {"IPTC", "iptc", "1IPTC"})
        EXPECT_TRUE(IptcText::isIptcGroup(group)) << group;
    for (const char* group : {"XMP", "IPTC2", "XMP-iptcCore", ""})
        EXPECT_FALSE(IptcText::isIptcGroup(group)) << group;
}
