#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>

// What a running ExifTool (`exiftool -stay_open True -@ -`) reads and prints: one argument per line,
// each command closed by its own number, and the two marks that end its answer.
namespace ExifToolArgumentFile {

// Whether ExifTool reads this line back as exactly this argument. An argument line loses its
// leading blanks and a blank after the "=" of an assignment, "#" starts a comment, an empty line
// is skipped and a line cannot hold a line break.
bool carriesExactly(const QString& argument);

// The lines of one command numbered `number`, or nothing when the arguments cannot be given this
// way (they then go to a one-shot ExifTool). "--" is never sent: it would swallow the closing
// "-execute"; the paths after it must be absolute, so none can be taken for an option.
std::optional<QByteArray> commandLines(const QStringList& arguments, int number);

// The closing line ExifTool prints on standard output: "{status<N>=<exit status>}" then "{ready<N>}".
// Returns the status and cuts the frame off when `output` ends with it.
std::optional<int> takeOutputFrame(QByteArray& output, int number);
// Standard error ends with "{ready<N>}"; cut off when present.
bool takeErrorFrame(QByteArray& errors, int number);

// Where a frame begins in a buffer that has more after it (something printed outside a command).
bool hasFrameWithTrailingText(const QByteArray& output, const QByteArray& errors, int number);

} // namespace ExifToolArgumentFile
