// What the tag rule lets through, checked against ExifTool itself: every name of the tag rule's
// fuzz seeds (fuzz/seeds/fuzz_tag_rule) that the rule accepts is written into real photos, and
// ExifTool must have read it as exactly that one tag of that group: no operator ("-=" deletes
// or shifts), no wildcard ("all", "*"), no change to the file itself.
// Plain literals keep the tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "rules/TagAssignment.h"
#include "rules/TagNameRule.h"
#include "support/TagListing.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace TestSupport;

// Lines that differ between two copies of one photo whatever was written: the file's own
// bookkeeping, values derived from others, and what ExifTool keeps in step on every write.
bool bookkeeping(const ListedTag& tag)
{
    static const QStringList names = {"FileName",   "Directory",         "FileSize",   "FileAccessDate",
                                      "FileInodeChangeDate", "FilePermissions", "ExifToolVersion",
                                      "XMPToolkit", "CurrentIPTCDigest", "IPTCDigest"};
    return names.contains(tag.name) || tag.groups.value(0) == "Composite";
}

struct Seed
{
    QString file, group, listed;
};

QList<Seed> seeds()
{
    QList<Seed> list;
    const QDir dir(QStringLiteral(QUORVEL_SOURCE_DIR) + "/fuzz/seeds/fuzz_tag_rule");
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        list.append({name, lines.value(0), lines.value(1)});
    }
    return list;
}

} // namespace

TEST(TagRuleWithExifTool, EveryAcceptedSeedNameIsWrittenAsExactlyThatTag)
{
    if (!TestSupport::hasRealExifTool())
        GTEST_SKIP() << "exiftool is not installed";
    const QList<Seed> all = seeds();
    ASSERT_GE(all.size(), 10);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    KeptExifTool exiftool(QStandardPaths::findExecutable("exiftool"));
    // Photos that already have what ExifTool adds around a first tag of a group (IFD0, the
    // EXIF and GPS directories, XMP, IPTC, PNG text), so that a write changes only the tag
    // written.
    const QStringList tags = {"-EXIF:Artist=Ann", "-EXIF:Copyright=C", "-EXIF:Model=M",
                              "-EXIF:DateTimeOriginal=2001:02:03 04:05:06", "-EXIF:GPSLatitude=48.1",
                              "-EXIF:GPSLatitudeRef=N", "-XMP-dc:Title=T", "-XMP-dc:Creator=Ann",
                              "-XMP-dc:Title-de=Titel", "-IPTC:By-line=Ann", "-IPTC:Keywords=k", "-PNG:Author=Ann",
                              "-PNG:Title=T"};
    QList<QPair<QString, TagListing>> bases;
    for (const char* name : {"base.jpg", "base.png"}) {
        const QString base = TestSupport::makeImage(dir.filePath(name));
        ASSERT_EQ(TestSupport::exiftoolWrite(base, tags), 0) << name;
        bases.append({base, tagListing(exiftool, base)});
    }

    int accepted = 0;
    int refused = 0;
    for (const Seed& seed : all) {
        SCOPED_TRACE(QString(seed.file + ": " + seed.group + " / " + seed.listed).toStdString());
        if (!TagNameRule::nameProblem(seed.group, seed.listed).isEmpty()) {
            ++refused;
            continue;
        }
        ++accepted;
        const QString name = TagAssignment::exifToolName(seed.group, seed.listed);
        // ExifTool lists the default language's alternative without its code.
        QString listed = name;
        if (listed.endsWith("-x-default", Qt::CaseInsensitive))
            listed.chop(QString("-x-default").size());
        for (const auto& [base, before] : bases) {
            SCOPED_TRACE(QFileInfo(base).fileName().toStdString());
            // A probe, a value the photo's tags hold ("-=" would delete them) and a time shift
            // ("-=" would move a date back).
            for (const QString value : {"QuorvelProbe", "Ann", "1:0:0 0:0:0"}) {
                SCOPED_TRACE(value.toStdString());
                const QString out = dir.filePath("out." + QFileInfo(base).suffix());
                QFile::remove(out);
                const QString argument = TagAssignment::assignment(seed.group, seed.listed, value);
                const QString said = exiftool.run({"-P", "-o", out, argument, base});
                if (!QFile::exists(out))
                    continue; // nothing written: ExifTool knows no such tag there
                const TagListing after = tagListing(exiftool, out);
                for (auto it = before.begin(); it != before.end(); ++it) {
                    if (bookkeeping(it.value()))
                        continue;
                    const bool gone = !after.contains(it.key());
                    if (!gone && after.value(it.key()).value == it.value().value)
                        continue;
                    EXPECT_FALSE(gone) << argument.toStdString() << " removed " << it.key().toStdString() << "\n"
                                       << said.toStdString();
                    EXPECT_TRUE(inGroup(it.value(), seed.group)
                                && it.value().name.compare(listed, Qt::CaseInsensitive) == 0)
                        << argument.toStdString() << " changed " << it.key().toStdString() << "\n"
                        << said.toStdString();
                }
                for (auto it = after.begin(); it != after.end(); ++it) {
                    if (before.contains(it.key()) || bookkeeping(it.value()))
                        continue;
                    EXPECT_TRUE(inGroup(it.value(), seed.group)
                                && it.value().name.compare(listed, Qt::CaseInsensitive) == 0)
                        << argument.toStdString() << " added " << it.key().toStdString() << "\n"
                        << said.toStdString();
                }
            }
        }
    }
    EXPECT_GE(accepted, 5);
    EXPECT_GE(refused, 5);
}
