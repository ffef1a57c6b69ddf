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
// The backup name parts go in without the blanks at their ends and as the backup-name rule
// takes them (no "/", never both empty), so parsing the file gives back exactly what it holds.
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

// Text values are written with "&" and "<" as entities and control characters, halves of
// surrogate pairs and white space at either end as "&#N;" (one UTF-16 unit), the target folder
// shell-escaped first; reading reverses both, so every text reads back exactly as written. A
// value without "&" reads back as it stands.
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

// Atomic write of the file: a failed write leaves the previous file in place; why (optional)
// receives the system's reason.
bool writeFile(const QString& filePath, const QByteArray& content, QString* why = nullptr);

// What the user is told when the file could not be written: "Your preferences could not be
// saved.", a blank line, the reason, and when there was a file that it is kept.
QString failureMessage(const QString& why, bool earlierFileKept);

} // namespace PreferencesFile

namespace GlobalMethodes {

// Writes every setting, read from the live controls, to the preferences file. Always true; when
// the file could not be written, failure (optional) receives the message for the user
// (PreferencesSaveNotice tells it).
bool Save_Prefs(QString* failure = nullptr);
// Reads the preferences file into the settings window (created hidden on first use), the stored
// target folder, the main window's radio pairs and its vibrancy background. Always true.
bool Load_Prefs();

} // namespace GlobalMethodes
