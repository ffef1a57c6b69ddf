#include "main_window/DropZoneRules.h"

#include "main_window/ModePages.h"

#include <QFileInfo>

namespace DropZoneRules {

ZoneLayout layoutForPage(int page, int sourceWidth)
{
    if (page == ModePages::Copy)
        return {0, 369, 369};
    return {-sourceWidth, 0, 738};
}

namespace {

bool inside(int v, int low, int high)
{
    return v >= low && v <= high;
}

} // namespace

bool overAddFiles(int page, int x, int y)
{
    if (!inside(y, 253, 277))
        return false;
    return page == ModePages::Copy ? inside(x, 77, 169) : inside(x, 261, 352);
}

bool overAddPhotoLibrary(int page, int x, int y)
{
    if (!inside(y, 253, 277))
        return false;
    return page == ModePages::Copy ? inside(x, 185, 289) : inside(x, 370, 474);
}

QRect addPhotoLibraryRect(int zoneWidth, int zoneHeight)
{
    return QRect(zoneWidth / 2, zoneHeight / 2 + 100, 105, 24);
}

QRect addFilesRect(int zoneWidth, int zoneHeight)
{
    return QRect(zoneWidth / 2 - 110, zoneHeight / 2 + 100, 95, 24);
}

ZoneTexts targetTexts(int page)
{
    const QString drop = QStringLiteral("Drop Files Here");
    switch (page) {
    case ModePages::Edit:
        return {drop, QStringLiteral("To edit and add metadata (EXIF, XMP, IPTC, GPS, ...)")};
    case ModePages::Remove:
        return {drop, QStringLiteral("To remove metadata from files in batch")};
    case ModePages::Copy:
        return {QStringLiteral("Drop Target Files Here"), QStringLiteral("To copy metadata from one file to other files")};
    case ModePages::Information:
        return {drop, QStringLiteral("To show extensive metadata information")};
    case ModePages::AddUserMetadata:
        return {drop, QStringLiteral("To add user metadata in batch (EXIF, XMP, IPTC, GPS, ...)")};
    case ModePages::Change:
        return {drop, QStringLiteral("To change metadata from files in batch")};
    default:
        return {};
    }
}

QString mouseDownLogLine(int x, int y)
{
    return QStringLiteral("x=") + QString::number(x) + QStringLiteral("  y=") + QString::number(y);
}

const QStringList& mediaExtensions()
{
    static const QStringList list = QStringLiteral(
        ".jpg;.jpeg;.png;.gif;.tiff;.bmp;.pdf;.apng;.raw;.eps;.webp;.svg;.mp4;.mov;.mkv;.vob;.ts;"
        ".avif;.xcf;.ai;.pds;.indd;.cr2;.crw;.nef;.pef;.mpg;.mpeg;.avi;.mp3;.aac;.qt;.m4v;.wmv;"
        ".asf;.mxf;.m2ts;.mts;.evo;.flv;.webm;.ogv;.divx;.dds;.psb;.j2c;.jfif;.jfx;.dxo;.pic;"
        ".pict;.epi;.ico;.orf;.mrw;.avis;.jxl;.g3;.srf;.icns;.raf;.pvr;.mpo;.arw;.sr2;.cr3;"
        ".epsf;.epsi;.targa;.iiq;.heics;.hif;.ktx;.hdr").split(QLatin1Char(';'));
    return list;
}

bool isAcceptedFile(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || info.isDir())
        return false;
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return false;
    const QString extension = name.mid(dot);
    for (const QString& known : mediaExtensions()) {
        if (extension.compare(known, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QStringList acceptedFiles(const QStringList& paths)
{
    QStringList files;
    for (const QString& path : paths) {
        if (isAcceptedFile(path))
            files << path;
    }
    return files;
}

std::optional<QString> refusalFor(int page, const QString& sourceFile, const QString& metadataFile)
{
    if (page == ModePages::Copy && sourceFile.isEmpty())
        return kNoSourceMessage;
    if (page == ModePages::AddUserMetadata && metadataFile.isEmpty())
        return kNoMetadataFileMessage;
    return std::nullopt;
}

} // namespace DropZoneRules
