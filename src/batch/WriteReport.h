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
    QString headline; // "Processed N files, F failed:"
    QString details;  // one line per failed file: "name: message"
    QString singleFileMessage; // for a one-file batch: ExifTool's (or our) message
    bool any() const { return failed > 0; }
};

// otherFailures: files whose handling ended in an error outside the writers (named nowhere).
Failures failures(int fileCount, const QList<WriteOutcome>& outcomes, int otherFailures = 0);

} // namespace WriteReport
