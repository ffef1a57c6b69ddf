#pragma once

#include "batch/WriteOutcome.h"

#include <QList>
#include <QString>
#include <QStringList>

// The four batch writers, one call per file of a batch, and the copy source's listing for the
// main window's Info button. Each writer reads the main window's options and the settings
// itself, shows its own messages, and tells the driver what became of the file.
namespace GlobalMethodes {

// Copies the copy page's groups from source into target.
WriteOutcome CopyAll(const QString& source, const QString& target);
// Deletes the remove page's groups from file.
WriteOutcome RemoveAll(const QString& file);
// Writes the change page's dates and GPS position into file.
WriteOutcome ChangeAll(const QString& file);
// Writes the tags of the chosen user-metadata file into file.
WriteOutcome AddMetadataBatch(const QString& file);

// ExifTool's grouped listing of file, as printed.
QString GetSourceInfo(const QString& file);

// The driver calls this when a batch starts: notices shown once per batch may show again, and
// the outcomes of the last batch are dropped.
void BeginWriterBatch();

// What each writer call of this batch came to, in order; the driver reports the failed ones.
QList<WriteOutcome> WriterOutcomes();
// What the batch as a whole must tell once at its end: the lines of the metadata set that were
// refused (read once per batch, so listed once however many files the set went to).
QStringList WriterBatchNotices();

} // namespace GlobalMethodes
