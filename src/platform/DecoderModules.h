#pragma once

#include <QImage>
#include <QString>

// The picture decoders behind the big libraries, each a module opened the first time a file of
// its kind is shown (see LoadedModules), once per run: a module that is missing or does not load
// is not tried again, and its files take the next road (ExifTool's previews for raws, else the
// file's icon). Safe to call from any thread.
namespace DecoderModules {

enum class Library { LibRaw, LibHeif, Poppler, FFmpeg };

// Null when the module is missing or the library refused the file.
QImage decode(Library library, const QString& path, int maxSide);

// Whether the module was opened and found usable; false until its first use.
bool isLoaded(Library library);

QString fileName(Library library); // "quorvel-raw.so" ...

} // namespace DecoderModules
