#pragma once

#include <QString>
#include <QUrl>

// Where a downloaded update goes and whether it may be handed to the system.
namespace DownloadTarget {

// A file name made from the address's last path segment (query and fragment dropped, percent
// escapes decoded): every character other than ASCII letters, digits, ".", "-" and "_" becomes
// "_", runs of dots shrink to one and leading dots go, so the name can neither climb out of its
// folder nor hide. "update" when nothing is left.
QString safeFileName(const QUrl& address);

// Only packages and archives are opened with the system (.deb, .rpm, .AppImage, .tar.gz,
// .tar.xz, .zip, .dmg, .pkg; letter case ignored).
bool isOpenableType(const QString& fileName);

} // namespace DownloadTarget
