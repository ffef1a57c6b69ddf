// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "rules/IptcText.h"
#include "support/TestSupport.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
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

// What the limit counts is what ExifTool stores: each tag is given one byte more than it holds,
// and a tag held to its limit as typed comes back cut to exactly that limit, while one whose
// value ExifTool makes itself takes no such text at all.
TEST(IptcText, TheFormsAndLimitsAreThoseExifToolWrites)
{
    if (!TestSupport::hasRealExifTool())
        GTEST_SKIP() << "exiftool is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = TestSupport::makeImage(dir.filePath("p.jpg"));
    const QString prefs = "Tagged:1, ColorClass:2, Rating:3, FrameNum:" + QString(58, 'f'); // "1:2:3:fff…", 64
    QStringList assignments;
    for (const IptcText::TextTag& t : IptcText::textTags()) {
        if (t.form != IptcText::Form::PhotoMechanicPrefs)
            assignments.append(QString("-IPTC:%1=%2").arg(t.name, QString(t.maxBytes + 1, 'x')));
    }
    TestSupport::exiftoolWrite(file, assignments);
    const QString other = TestSupport::makeImage(dir.filePath("prefs.jpg"));
    TestSupport::exiftoolWrite(other, {"-IPTC:Prefs=" + prefs});
    const QMap<QString, QString> tags = TestSupport::exiftoolTags(file);
    ASSERT_FALSE(tags.isEmpty());
    for (const IptcText::TextTag& t : IptcText::textTags()) {
        SCOPED_TRACE(t.name);
        const QString read = tags.value(QString("IPTC:") + t.name);
        const QString fits(t.maxBytes, 'x');
        const QString over(t.maxBytes + 1, 'x');
        switch (t.form) {
        case IptcText::Form::AsTyped:
            EXPECT_EQ(read, fits);
            EXPECT_EQ(IptcText::asciiProblem({{t.name, fits}}), QString());
            EXPECT_NE(IptcText::asciiProblem({{t.name, over}}), QString());
            break;
        case IptcText::Form::Converted:
            EXPECT_NE(read, fits) << "ExifTool takes this text as it is typed";
            EXPECT_EQ(IptcText::asciiProblem({{t.name, over}}), QString());
            break;
        case IptcText::Form::PhotoMechanicPrefs:
            EXPECT_EQ(TestSupport::exiftoolTags(other).value("IPTC:Prefs"), prefs);
            EXPECT_EQ(IptcText::asciiProblem({{t.name, prefs}}), QString());
            EXPECT_NE(IptcText::asciiProblem({{t.name, prefs + "f"}}), QString());
            break;
        }
    }
}
