/*
 * Defines the known file types and turns a filter text such as "MediaFiles;Folder" into those
 * types or into the name filters of a file dialog. Each type is a function-local static, built on
 * its first use and then handed out by reference. typesOfFilter() finds the types by name, and
 * dialogNameFilters() builds its patterns from that result. matches() works apart from them, on
 * one type and one file name.
 */
#include "app/FileTypes.h"

namespace {

// The literals join into one string, so each row before the last must end in ";". Without it two
// entries would fuse, as in ".avif.xcf".
const QString MediaExtensions = QStringLiteral(
    ".jpg;.jpeg;.png;.gif;.tiff;.bmp;.pdf;.apng;.raw;.eps;.webp;.svg;.mp4;.mov;.mkv;.vob;.ts;.avif;"
    ".xcf;.ai;.pds;.indd;.cr2;.crw;.nef;.pef;.mpg;.mpeg;.avi;.mp3;.aac;.qt;.m4v;.wmv;.asf;.mxf;"
    ".m2ts;.mts;.evo;.flv;.webm;.ogv;.divx;.dds;.psb;.j2c;.jfif;.jfx;.dxo;.pic;.pict;.epi;.ico;"
    ".orf;.mrw;.avis;.jxl;.g3;.srf;.icns;.raf;.pvr;.mpo;.arw;.sr2;.cr3;.epsf;.epsi;.targa;.iiq;"
    ".heics;.hif;.ktx;.hdr");

FileType make(QString name, QString extensions, QString macType, QString identifier, QString conformsTo,
              bool imported)
{
    FileType t;
    t.name = std::move(name);
    t.extensions = std::move(extensions);
    t.macType = std::move(macType);
    t.typeIdentifier = std::move(identifier);
    t.conformsTo = std::move(conformsTo);
    t.imported = imported;
    return t;
}

} // namespace

QStringList FileType::extensionList() const
{
    // Skipping empty parts makes an empty text give an empty list, not a list holding one empty
    // extension.
    return extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

bool FileType::matches(const QString& fileName) const
{
    // The folder part goes first so that the hidden-file test sees the bare name: "pics/.jpg"
    // becomes ".jpg" with its dot at 0, where the whole path would have it at 5.
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const QString leaf = slash < 0 ? fileName : fileName.mid(slash + 1);
    const qsizetype dot = leaf.lastIndexOf(QLatin1Char('.'));
    // A name that is only an extension (".jpg") is a hidden file, not a picture.
    if (dot <= 0)
        return false;
    // The dot stays in, as the list entries carry theirs: "a.old.JPG" gives ".JPG", which equals
    // ".jpg" here.
    const QString extension = leaf.mid(dot);
    const QStringList list = extensionList();
    for (const QString& e : list)
        if (extension.compare(e, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

namespace FileTypeGroup1 {

const FileType& Images()
{
    static const FileType t = make(QStringLiteral("MediaFiles"), MediaExtensions, QString(),
                                   QStringLiteral("com.brenmoor.quorvel-MediaFiles"), QString(), true);
    return t;
}

const FileType& Any()
{
    static const FileType t = make(QStringLiteral("special/any"), QString(), QStringLiteral("????"),
                                   QStringLiteral("public.data"), QString(), false);
    return t;
}

const FileType& Folder()
{
    static const FileType t = make(QStringLiteral("Folder"), QString(), QString(), QStringLiteral("public.folder"),
                                   QStringLiteral("public.directory, public.item"), false);
    return t;
}

QString All()
{
    return Images().name + QLatin1Char(';') + Any().name + QLatin1Char(';') + Folder().name;
}

} // namespace FileTypeGroup1

namespace FileTypeGroup2 {

const FileType& XML()
{
    static const FileType t = make(QStringLiteral("XML"), QStringLiteral(".xml"), QString(), QString(), QString(), true);
    return t;
}

} // namespace FileTypeGroup2

namespace FileTypes {

QList<FileType> typesOfFilter(const QString& filter)
{
    const FileType* known[] = {&FileTypeGroup1::Images(), &FileTypeGroup1::Any(), &FileTypeGroup1::Folder(),
                               &FileTypeGroup2::XML()};
    QList<FileType> out;
    const QStringList names = filter.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // The result follows the order of the text. A repeated name is added again and an unknown one
    // is dropped; letter case counts, surrounding blanks do not.
    for (const QString& n : names)
        for (const FileType* t : known)
            if (t->name == n.trimmed())
                out.append(*t);
    return out;
}

QStringList dialogNameFilters(const QString& filter)
{
    QStringList out;
    const QList<FileType> types = typesOfFilter(filter);
    for (const FileType& t : types) {
        // This test must precede the check for an empty list, which would otherwise drop this type
        // as it drops folders.
        if (t.name == FileTypeGroup1::Any().name) {
            out.append(QStringLiteral("All files (*)"));
            continue;
        }
        const QStringList exts = t.extensionList();
        if (exts.isEmpty())
            continue;
        QStringList patterns;
        // Both letter cases are listed, for file dialogs that compare case: ".xml" gives "XML
        // (*.xml *.XML)".
        for (const QString& e : exts) {
            patterns.append(QLatin1Char('*') + e.toLower());
            patterns.append(QLatin1Char('*') + e.toUpper());
        }
        out.append(t.name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return out;
}

} // namespace FileTypes
