#pragma once

#include <QStringView>

namespace GroupName {

// The group ExifTool reads behind a leading family number ("1IPTC" is IPTC, "0File" is File);
// the group itself when it has none, and "" for a family number alone.
QStringView withoutFamilyNumber(QStringView group);

} // namespace GroupName
