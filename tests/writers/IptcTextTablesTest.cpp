// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "rules/IptcText.h"

#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

// The tags whose text the declaration governs, with their byte limits and which are lists, are
// ExifTool's own: a tag missing here would reach ExifTool's "could not be encoded in Latin" again.
TEST(IptcText, TextTagsAreThoseOfExifToolsTables)
{
    const QString exiftool = QStandardPaths::findExecutable("exiftool");
    if (exiftool.isEmpty())
        GTEST_SKIP() << "exiftool is not installed";
    QProcess listing;
    listing.start(exiftool, {"-listx", "-IPTC:All", "-f"}); // the group before -f: only its tables
    ASSERT_TRUE(listing.waitForFinished(60000));
    QXmlStreamReader xml(listing.readAllStandardOutput());
    QStringList theirs;
    bool governed = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == u"table") {
            governed = a.value("name") == u"IPTC::ApplicationRecord" || a.value("name") == u"IPTC::NewsPhoto";
        } else if (xml.name() == u"tag" && governed && a.value("type") == u"string") {
            theirs.append(QString("%1 %2 %3")
                              .arg(a.value("name"), a.value("count"),
                                   a.value("flags").split(u',').contains(u"List") ? "list" : "text"));
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    QStringList ours;
    for (const IptcText::TextTag& t : IptcText::textTags())
        ours.append(QString("%1 %2 %3").arg(t.name).arg(t.maxBytes).arg(t.list ? "list" : "text"));
    theirs.sort();
    ours.sort();
    EXPECT_GT(theirs.size(), 40);
    EXPECT_EQ(ours, theirs);
}
