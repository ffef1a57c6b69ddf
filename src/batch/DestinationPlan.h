#pragma once

#include "app/Settings.h"

#include <QString>
#include <QStringList>

#include <optional>

// Where a write goes and how ExifTool is told, decided from the settings and facts about the
// file; no file system access here, so every case can be tried in a table. The writer gathers
// the facts, asks the user when told to, and carries the plan out.
namespace DestinationPlan {

// The file's own folder, or the stored target folder when "Always save to target folder" is
// chosen and one is stored.
QString startDestination(const SettingsSnapshot& settings, const QString& fileFolder,
                         const QString& storedTargetFolder);

struct FolderDecision
{
    bool ask = false;       // show the folder question
    QString folder;         // the destination when no question is needed
    QString dialogStart;    // where the question starts when it is asked
};

// The user is asked when the start destination cannot be written to, when "Always ask" is
// chosen, or when the file is a Photos import in the temporary folder; a folder chosen earlier
// in the batch answers for the rest of it. A file the user may not write is asked about as an
// unwritable folder is when the start destination is its own folder: writing it in place
// would replace it (ExifTool renames a new file over it), which only its folder's rights allow.
FolderDecision decideFolder(const SettingsSnapshot& settings, const QString& startDestination,
                            bool startDestinationWritable, bool fileIsTemporary,
                            const QString& folderChosenInBatch, const QString& fileFolder,
                            const QString& picturesFolder, bool fileWritable = true);

// prefix + name without extension + suffix + "." + extension. With both parts empty the
// prefix "Original_" stands in, so a backup is never the file itself; "/" in either part is
// dropped, so the backup stays beside the file.
QString backupName(const QString& fileName, const QString& prefix, const QString& suffix);

// ExifTool reads "%d", "%f", "%e" (and the like, with widths) in an output name or a
// -TagsFromFile name as parts of the input file's name, and has no way to escape them: "%%d"
// still gives "%" and the folder. An output name also has its copy-number codes ("%c", "%C")
// replaced, with nothing or a number. Such a path has to reach ExifTool under another name.
bool hasFormatCode(const QString& path);

// The copy-number codes alone: ExifTool expands them even in the file name it appends to an
// output folder, so "p%c.jpg" would come out as "p.jpg" (or "p1.jpg" beside an existing one).
bool hasCopyNumberCode(const QString& name);

// The hidden name ExifTool writes to when the destination already holds a file of that name;
// the result replaces that file only after the write succeeded. A "%" in the name becomes "_"
// so the name is never a format. token tells the saves of one file apart (two editors may save
// it at once): the writing process's id, "-" and a number of its own, so a name left by a
// process that is gone can be told from one being written.
QString temporaryOutputName(const QString& fileName, const QString& token);

// Whether entryName is a hidden output of a write of fileName: the id of the process that wrote
// it, 0 for the one fixed name earlier versions used (no process to ask), nothing when it is
// not such a name.
std::optional<qint64> temporaryOutputWriter(const QString& entryName, const QString& fileName);

// What names a file's hidden outputs: its name with "%" as "_". A folder listed once can then be
// looked up by file: temporaryOutputKeys gives the keys of every file entryName may be a hidden
// output of (none, or the two readings of a name like ".a.1-2.quorvel-tmp": "a" with its own
// token, or "a.1-2" with the fixed name), so temporaryOutputWriter(entryName, f) has a value only
// when temporaryOutputKeys(entryName) holds temporaryOutputKey(f).
QString temporaryOutputKey(const QString& fileName);
QStringList temporaryOutputKeys(const QString& entryName);

struct WritePlan
{
    bool inPlace = false;
    QString backupPath;            // empty: no backup copy
    // "-overwrite_original", or "-o" and a folder or file name. In place the file is always
    // replaced by a rename (ExifTool's, or the writer's of the hidden output), never written
    // into (as "-overwrite_original_in_place" would): the backup is the old file itself
    // (ReplacedFileBackup), which a write into the file would change along with it.
    QStringList outputArguments;
    QString writtenFile;           // where the result lies afterwards
    QString temporaryOutput;       // non-empty: ExifTool writes here; renamed over writtenFile on success
};

// file: absolute path of the file being written; destination: the folder decided above.
// sameFolder: destination and the file's folder are one folder (canonical paths, exact case).
// nameTaken: the destination already holds an item with the file's name (only for another folder).
// allOrNothing: ExifTool always writes a hidden temporary output beside the result, also in
// place, so that a failed or half-done write never reaches the file.
// token: this write's own part of the hidden output's name (temporaryOutputName).
WritePlan planWrite(const SettingsSnapshot& settings, const QString& file, const QString& destination,
                    bool sameFolder, bool nameTaken, const QString& token, bool allOrNothing = false);

} // namespace DestinationPlan
