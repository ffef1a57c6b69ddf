#pragma once

#include <QStringList>

// What a document opened from the system adds to the waiting list: a file adds itself, whatever
// its extension; a folder adds the files directly inside it, skipping hidden entries and
// sub-folders (which are never entered); a missing item adds nothing.
namespace OpenDocumentRules {

enum class Kind { Missing, File, Folder };
Kind kindOf(const QString& path);

QStringList itemsToQueue(const QString& path);

} // namespace OpenDocumentRules
