#pragma once

#include "app/Settings.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The preferences file: plist-looking text with one entry per setting, the value written inside
// the key element, CR after every line. It is read by looking for fixed pieces of text, never
// with a property-list parser.
namespace PreferencesFile {

// $XDG_CONFIG_HOME/com.brenmoor.quorvel1.plist
QString path();

// The whole file for these settings; the target-folder entry is left out when folder is empty.
QByteArray compose(const SettingsSnapshot& settings, const QString& targetFolder);

struct Loaded
{
    SettingsSnapshot settings;
    // The target folder to store: none when the file has no usable entry; the Pictures folder
    // when the stored folder is gone.
    std::optional<QString> targetFolder;
};
// Reads the settings out of the file's text; every setting the text does not name takes its
// missing-entry value.
Loaded parse(const QString& text);

// Text values are written with "&", "<" and line breaks as entities (and the target folder
// shell-escaped first); reading reverses both. A value without "&" reads back exactly as written.
QString encodeText(const QString& value);
QString decodeText(const QString& value);
QString shellEscape(const QString& path);
QString shellUnescape(const QString& escaped);

// The value of a key, as the reader takes it: on the first line that begins with "<key>" and the
// key (letter case ignored, leading blanks allowed), from after the key to the next "<", blanks at
// both ends removed; none when no line holds the key or nothing follows it.
std::optional<QString> textValue(const QString& text, const QString& key);

// The file's text, read only when it is a regular file (a pipe or device there would hang or
// flood the start) and only its first MaxReadBytes; none when it cannot be read.
constexpr qint64 MaxReadBytes = 1024 * 1024;
std::optional<QString> readText(const QString& filePath);

// Atomic write of the file: a failed write leaves the previous file in place.
bool writeFile(const QString& filePath, const QByteArray& content);

} // namespace PreferencesFile

namespace GlobalMethodes {

// Writes every setting, read from the live controls, to the preferences file. Always true.
bool Save_Prefs();
// Reads the preferences file into the settings window (created hidden on first use), the stored
// target folder, the main window's radio pairs and its vibrancy background. Always true.
bool Load_Prefs();

} // namespace GlobalMethodes
