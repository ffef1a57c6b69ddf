#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>

namespace GlobalMethodes {

// The picture shown for a file, no larger than `size` on its longer side: the image itself,
// upright (its EXIF orientation applied) and decoded at the size asked for; for a file that is
// no readable image, the icon of its file type (the desktop's icon theme, or our own icon when
// the machine has no theme). Null only for an empty path or a size below 1.
// Returns a QImage and touches no pixmap, so worker threads may call it; the theme icon is
// only looked up on the GUI thread (the icon loader is not thread-safe), workers get our icon.
QImage getThumbnail(const QString& file, qint64 size);

} // namespace GlobalMethodes
