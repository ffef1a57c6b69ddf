#pragma once

#include <QString>

// The copy source of the main window's copy mode.
namespace GlobalProperties {

// The first item dropped on the source zone; empty means none.
inline QString sourceFile;
// Its grouped ExifTool listing as fetched by the Info button; empty until then.
inline QString sourceFileData;

} // namespace GlobalProperties
