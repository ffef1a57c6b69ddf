#pragma once

#include <QString>

// Rules for the two parts of a backup file's name (prefix + name + suffix + extension).
namespace BackupNameRules {

inline const QString DefaultPrefix = QStringLiteral("Original_");
inline const QString DefaultSuffix = QStringLiteral("_Original");

// A field lost the keyboard focus: a "/" would put the backup into another folder, so it is
// removed; then, when both fields are empty, the field gets its own default. Returns the
// field's new text.
QString afterFocusLost(const QString& ownText, const QString& otherText, bool isPrefix);

struct Parts
{
    QString prefix;
    QString suffix;
};
// The parts a writer uses, without "/"; with both empty the backup would be the file itself, so the default
// prefix stands in.
Parts effective(const QString& prefix, const QString& suffix);

} // namespace BackupNameRules
