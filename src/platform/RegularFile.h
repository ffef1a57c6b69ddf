#pragma once

#include <QString>

// Decoders open files by path; a FIFO or a device would block the opening thread or never end,
// so they are asked first whether the path names a plain file (after following links).
namespace RegularFile {

bool isRegular(const QString& path);

} // namespace RegularFile
