#include "FuzzText.h"

#include "rules/TagAssignment.h"
#include "rules/TagNameRule.h"
#include "support/TagListing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

// The tag rule held against ExifTool itself: a group, a tag name and a value ("<group>\n<tag
// name>\n<value>") that the rule lets through are written into real photos by a running
// ExifTool, and the photo must then differ from before in that one tag of that group at most:
// no other tag gone (a whole block such as "-XMP:XMP=" empties the file's XMP), changed or
// added (an operator, a wildcard, a shortcut). Without an ExifTool on PATH every input passes.
namespace {

using namespace TestSupport;

struct World
{
    QTemporaryDir dir;
    std::unique_ptr<KeptExifTool> exiftool;
    QString outputs;             // folder the photos are written into, each under its own name
    QList<QString> bases;        // the photos, never written
    QList<TagListing> before;    // what each holds
    QSet<QString> mandatory;     // tags ExifTool adds to a directory it creates (ExifVersion)
    bool ready = false;
};

// The names ExifTool's tables flag as mandatory: written along with the first tag of a new
// directory (InteropVersion with InteropIndex), so they are not a second tag of the write.
QSet<QString> mandatoryTags(const QString& program)
{
    QProcess p;
    p.start(program, {QStringLiteral("-listx"), QStringLiteral("-f")});
    p.waitForFinished(120000);
    static const QRegularExpression tag(QStringLiteral("<tag [^>]*name='([^']+)'[^>]*flags='[^']*Mandatory"));
    QSet<QString> names;
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (auto it = tag.globalMatch(text); it.hasNext();)
        names.insert(it.next().captured(1));
    return names;
}

World& world()
{
    static World w = [] {
        World made;
        const QString program = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
        if (program.isEmpty() || !made.dir.isValid())
            return made;
        made.outputs = made.dir.filePath(QStringLiteral("out"));
        QDir().mkpath(made.outputs);
        // Photos that already have what ExifTool adds around a first tag of a group (IFD0, the
        // EXIF, GPS and interoperability directories, XMP, IPTC, PNG text), so that a write
        // changes only the tag written.
        const QStringList tags = {
            QStringLiteral("-EXIF:Artist=Ann"), QStringLiteral("-EXIF:Copyright=C"), QStringLiteral("-EXIF:Model=M"),
            QStringLiteral("-EXIF:DateTimeOriginal=2001:02:03 04:05:06"), QStringLiteral("-EXIF:GPSLatitude=48.1"),
            QStringLiteral("-EXIF:GPSLatitudeRef=N"), QStringLiteral("-EXIF:InteropIndex=R98"),
            QStringLiteral("-XMP-dc:Title=T"), QStringLiteral("-XMP-dc:Creator=Ann"), QStringLiteral("-XMP-dc:Title-de=Titel"),
            QStringLiteral("-IPTC:By-line=Ann"), QStringLiteral("-IPTC:Keywords=k"), QStringLiteral("-PNG:Author=Ann"),
            QStringLiteral("-PNG:Title=T")};
        for (const char* name : {"base.jpg", "base.png"}) {
            const QString base = made.dir.filePath(QString::fromLatin1(name));
            QImage image(16, 12, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            if (!image.save(base))
                return made;
            QProcess p;
            p.start(program, QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original")} + tags
                                 + QStringList{QStringLiteral("--"), base});
            p.waitForFinished(60000);
            made.bases.append(base);
        }
        made.exiftool = std::make_unique<KeptExifTool>(program);
        for (const QString& base : made.bases)
            made.before.append(tagListing(*made.exiftool, base));
        made.mandatory = mandatoryTags(program);
        made.ready = !made.before.isEmpty() && !made.before.first().isEmpty();
        return made;
    }();
    return w;
}

// Lines that differ between two copies of one photo whatever was written: the file's own
// bookkeeping, values derived from others, and what ExifTool keeps in step on every write.
bool bookkeeping(const World& w, const ListedTag& tag)
{
    static const QSet<QString> names = {
        QStringLiteral("FileName"),          QStringLiteral("Directory"),       QStringLiteral("FileSize"),
        QStringLiteral("FileAccessDate"),    QStringLiteral("FileInodeChangeDate"), QStringLiteral("FileModifyDate"),
        QStringLiteral("FilePermissions"),   QStringLiteral("ExifToolVersion"), QStringLiteral("XMPToolkit"),
        QStringLiteral("CurrentIPTCDigest"), QStringLiteral("IPTCDigest")};
    return names.contains(tag.name) || tag.groups.value(0) == QLatin1String("Composite") || w.mandatory.contains(tag.name);
}

bool isTheTag(const ListedTag& tag, const QString& group, const QString& listed)
{
    return inGroup(tag, group) && tag.name.compare(listed, Qt::CaseInsensitive) == 0;
}

void report(const QString& argument, const QString& what, const QString& key, const QString& said)
{
    std::fprintf(stderr, "%s %s %s\n%s\n", qPrintable(argument), qPrintable(what), qPrintable(key), qPrintable(said));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzzText(data, size);
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QString group = lines.value(0);
    const QString listed = lines.value(1);
    QString value = lines.size() > 2 ? lines.mid(2).join(QLatin1Char('\n')) : QStringLiteral("QuorvelProbe");
    // One line of the running ExifTool's argument file carries the argument: a value it would
    // not carry exactly becomes a plain one (the rule is about the name).
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')) || value.contains(QChar(0))
        || value.trimmed() != value)
        value = QStringLiteral("QuorvelProbe");
    if (!TagNameRule::nameProblem(group, listed).isEmpty())
        return 0;

    World& w = world();
    if (!w.ready)
        return 0;
    const QString argument = TagAssignment::assignment(group, listed, value);
    QString name = TagAssignment::exifToolName(group, listed);
    // ExifTool lists the default language's alternative without its code.
    if (name.endsWith(QLatin1String("-x-default"), Qt::CaseInsensitive))
        name.chop(int(qstrlen("-x-default")));

    QStringList outputs;
    for (const QString& base : w.bases) {
        outputs.append(QDir(w.outputs).filePath(QFileInfo(base).fileName()));
        QFile::remove(outputs.last());
    }
    const QString said = w.exiftool->run(QStringList{QStringLiteral("-P"), QStringLiteral("-o"), w.outputs + QLatin1Char('/'),
                                                     argument}
                                         + w.bases);
    bool oneTag = true;
    for (qsizetype i = 0; i < w.bases.size(); ++i) {
        if (!QFile::exists(outputs.at(i)))
            continue; // nothing written: ExifTool knows no such tag there
        const TagListing& before = w.before.at(i);
        const TagListing after = tagListing(*w.exiftool, outputs.at(i));
        for (auto it = before.begin(); it != before.end(); ++it) {
            if (bookkeeping(w, it.value()))
                continue;
            const auto now = after.find(it.key());
            if (now == after.end()) {
                // An empty value deletes the tag, and only that one may go.
                if (!isTheTag(it.value(), group, name)) {
                    report(argument, QStringLiteral("removed"), it.key(), said);
                    oneTag = false;
                }
            } else if (now.value().value != it.value().value && !isTheTag(it.value(), group, name)) {
                report(argument, QStringLiteral("changed"), it.key(), said);
                oneTag = false;
            }
        }
        for (auto it = after.begin(); it != after.end(); ++it) {
            if (!before.contains(it.key()) && !bookkeeping(w, it.value()) && !isTheTag(it.value(), group, name)) {
                report(argument, QStringLiteral("added"), it.key(), said);
                oneTag = false;
            }
        }
    }
    FUZZ_REQUIRE(oneTag);
    return 0;
}
