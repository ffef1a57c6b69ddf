#pragma once

#include "batch/WriteOutcome.h"

#include <QList>
#include <QString>

// The end of a write batch in which files failed: a headline for the sheet and, per failed
// file, its name and why.
namespace WriteReport {

struct Failures
{
    int failed = 0;
    int skipped = 0;  // files the user gave no destination for
    QString headline; // "Processed N files, F failed:", with ", S skipped" when some were
    QString details;  // one line per failed or skipped file: "name: message", "name: skipped: why"
    QString singleFileMessage; // for a one-file batch: ExifTool's (or our) message
    bool any() const { return failed > 0 || skipped > 0; }
};

// otherFailures: files whose handling ended in an error outside the writers (named nowhere).
Failures failures(int fileCount, const QList<WriteOutcome>& outcomes, int otherFailures = 0);

} // namespace WriteReport
