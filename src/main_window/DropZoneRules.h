#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

// What the two drop zones of the main window decide without drawing anything: where they lie
// on each page, the hover areas of the drawn buttons, their texts, which dropped files they
// take and whether a drop may go ahead.
namespace DropZoneRules {

// Window coordinates of both zones on a page (top edges and heights never change).
struct ZoneLayout
{
    int sourceLeft;
    int targetLeft;
    int targetWidth;
};
ZoneLayout layoutForPage(int page, int sourceWidth = 369);

// The hover areas of the two drawn buttons, in zone pixels, both ends included.
bool overAddFiles(int page, int x, int y);
bool overAddPhotoLibrary(int page, int x, int y);

// The drawn buttons' rectangles for a zone of the given size (left, top, width, height).
QRect addPhotoLibraryRect(int zoneWidth, int zoneHeight);
QRect addFilesRect(int zoneWidth, int zoneHeight);

struct ZoneTexts
{
    QString headline;
    QString line;
};
ZoneTexts targetTexts(int page);

// The log line of a mouse press on the target zone.
QString mouseDownLogLine(int x, int y);

// The media extensions the drop zones accept (with their dots), in their order.
const QStringList& mediaExtensions();
// An existing local file (not a folder, pipe or device) whose extension is in the media list,
// letter case ignored.
bool isAcceptedFile(const QString& path);
// The accepted files among the dropped paths, in drop order.
QStringList acceptedFiles(const QStringList& paths);

// Whether a drop or a drawn button may hand files on from this page; the message to show when not.
std::optional<QString> refusalFor(int page, const QString& sourceFile, const QString& metadataFile);

inline const QString kNoSourceMessage = QStringLiteral("No source file selected");
inline const QString kNoMetadataFileMessage =
    QStringLiteral("No Metadata XML file selected.\n\nChoose a Metadata XML file or create one first.");

} // namespace DropZoneRules
