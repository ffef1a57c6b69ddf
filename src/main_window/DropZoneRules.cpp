/*
 * Holds the drop zones' geometry, texts and file checks as functions of their arguments, mostly
 * the page number, with no window state kept here. Copy is the page that shows two zones side by
 * side, so the layout and hover functions treat it apart from the rest. Hover limits are fixed
 * numbers while the button rectangles are worked out from the zone size, so a change to one needs
 * the other checked.
 */
#include "main_window/DropZoneRules.h"

#include "app/FileTypes.h"
#include "main_window/ModePages.h"

#include <QFileInfo>

namespace DropZoneRules {

ZoneLayout layoutForPage(int page, int sourceWidth)
{
    if (page == ModePages::Copy)
        return {0, 369, 369};
    // Off the Copy page the source zone is moved left by its own width, to end at the window's
    // edge, and the target takes 738, twice the 369 it has on Copy.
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
    // The limits differ because the button follows the middle of the zone: about 184 in a zone 369
    // wide, 369 in one 738 wide.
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
    // Integer division rounds down: a width of 369 gives 184 - 110 = 74 as the left edge, a width
    // of 738 gives 259.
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
    // An unknown page gets two empty texts.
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
    // Built on the first call and kept, so the returned reference stays valid.
    static const QStringList list = FileTypeGroup1::Images().extensionList();
    return list;
}

bool isAcceptedFile(const QString& path)
{
    // Only an existing regular file (a link counts as what it points to): a dropped name that
    // is gone, a folder, or a pipe that would block the tool reading it is no media file.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    return FileTypeGroup1::Images().matches(path);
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
    // Each file is required on its own page alone: an empty source does not stop a drop on Remove.
    if (page == ModePages::Copy && sourceFile.isEmpty())
        return kNoSourceMessage;
    if (page == ModePages::AddUserMetadata && metadataFile.isEmpty())
        return kNoMetadataFileMessage;
    return std::nullopt;
}

} // namespace DropZoneRules
