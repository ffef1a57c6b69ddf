#pragma once

#include "batch/PreservedDates.h"
#include "batch/WriteOutcome.h"

#include <QString>
#include <QStringList>
#include <functional>

// Carries out the destination plan around one ExifTool write: the folder question, the backup,
// the run, the replace of an existing file in another folder, the dates and the reveal.
namespace DestinationWriter {

// The destination before any question: the file's own folder or the stored target folder.
// Also left in GlobalMethodes::targetFolder.
QString startDestination(const QString& file);

// command turns the output arguments into ExifTool's whole argument list.
using Command = std::function<QStringList(const QStringList& outputArguments)>;
WriteOutcome write(const QString& file, const PreservedDates& dates, const Command& command);

} // namespace DestinationWriter
