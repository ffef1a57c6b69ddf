#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>

namespace GlobalMethodes {

// The picture shown for a file, no larger than `size` on its longer side: the image itself,
// upright (its EXIF orientation applied) and decoded at the size asked for; failing that, the
// platform's thumbnail (a raw file's embedded preview, a HEIF picture, a PDF's first page, a
// video frame); failing that, the icon of its file type (the desktop's icon theme, or our own
// icon when the machine has no theme). Null only for an empty path or a size below 1.
// Returns a QImage and touches no pixmap, so worker threads may call it, and they should: the
// platform's thumbnail may take a while. The theme icon is only looked up on the GUI thread
// (the icon loader is not thread-safe), workers get our icon.
QImage getThumbnail(const QString& file, qint64 size);

// The last step of getThumbnail alone, for the GUI thread once a worker found no picture:
// never decodes anything, so it never makes the GUI wait.
QImage getFileIcon(const QString& file, qint64 size);

} // namespace GlobalMethodes
