#pragma once

#include <QString>

// Release versions as the update feed and the application write them: numbers joined by points.
namespace UpdateVersion {

// Negative when a is older than b, 0 when they are the same release, positive when a is newer.
// Parts are compared one by one as whole numbers, so 1.1.12 is newer than 1.1.9 and older than
// 1.2.0; a missing part counts as 0 (1.2 is 1.2.0) and so does a part that does not start with
// a digit. Blanks around the text are ignored; numbers of any length compare correctly.
int compare(const QString& a, const QString& b);

} // namespace UpdateVersion
