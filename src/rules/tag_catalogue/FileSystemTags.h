#pragma once

#include <QString>
#include <QStringList>

// The tags through which ExifTool changes the file itself (its name, folder, dates, owner,
// permissions, links) rather than its metadata. The list is generated from ExifTool's own
// table of writable File tags together with the catalogue's lists, so it follows the ExifTool
// version the program was built against. A name is refused whatever group it is given under:
// ExifTool also reaches these tags through family 1 and 2 groups ("System", "Time", "Other").
namespace FileSystemTags {

const QStringList& names();
bool contains(const QString& tagName); // letter case ignored

} // namespace FileSystemTags
