#pragma once

#include <QString>
#include <QStringList>

namespace GlobalMethodes {

// Picture files of a Photos import live directly in the private temporary folder while a
// window shows them. These remove them when that window closes: only a file that lies
// directly in that folder and that an import of this run put there is removed; a user's file
// (in /tmp or anywhere else), a sub-folder's file, a folder, or the folder's other files (the
// update download, the skip counter) are never touched. Removal failures are not reported.
void DeleteTempImageFile(const QString& file);
void DeleteAllTempImageFiles(const QStringList& files);

// The import's move records each file it puts into the private temporary folder.
void noteTemporaryImageFile(const QString& file);

} // namespace GlobalMethodes
