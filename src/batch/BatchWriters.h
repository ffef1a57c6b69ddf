#pragma once

#include "batch/WriteOutcome.h"

#include <QString>

class WriterBatch;

// The four batch writers, one call per file of a batch, and the copy source's listing for the
// main window's Info button. Each writer reads the main window's options and the settings
// itself, shows its own messages, and tells the driver what became of the file. What the files
// of one batch share (the folder asked for, the set, the messages shown once) comes with the
// WriterBatch the driver hands to every call.
namespace GlobalMethodes {

// Copies the copy page's groups from source into target.
WriteOutcome CopyAll(WriterBatch& batch, const QString& source, const QString& target);
// Deletes the remove page's groups from file.
WriteOutcome RemoveAll(WriterBatch& batch, const QString& file);
// Writes the change page's dates and GPS position into file.
WriteOutcome ChangeAll(WriterBatch& batch, const QString& file);
// Writes the tags of the chosen user-metadata file into file.
WriteOutcome AddMetadataBatch(WriterBatch& batch, const QString& file);

// ExifTool's grouped listing of file, as printed.
QString GetSourceInfo(const QString& file);

} // namespace GlobalMethodes
