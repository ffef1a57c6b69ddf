#pragma once

#include <QString>
#include <functional>

enum class Tool { ExifTool, MediaInfo };

// Finds ExifTool and MediaInfo once per run: first next to the installed executable
// (<prefix>/libexec/quorvel), then on PATH. Tests point it at other programs through setPath.
namespace ToolLocator {

QString path(Tool tool);               // absolute path, or empty when the tool is missing
void setPath(Tool tool, const QString& absolutePath); // overrides the lookup (tests, bundled layouts)
void reset();                          // forget overrides and the cached lookup

QString toolName(Tool tool);           // "ExifTool" / "MediaInfo"
QString packageName(Tool tool);        // the Debian package that provides it
QString missingMessage(Tool tool);     // what the user is told when the tool cannot be found

// Called at most once per tool per run when a caller finds the tool missing. The GUI installs
// a handler that shows a message box; without one the message goes to the warning log. The
// handler runs on the GUI thread: a report from another thread reaches it through the event
// loop, after the report has returned.
void setMissingToolHandler(std::function<void(Tool, const QString& message)> handler);
void reportMissing(Tool tool);

} // namespace ToolLocator
