#pragma once

#include <QString>
#include <QStringList>

// What one batch writer did with one file; the batch driver gathers these for its report.
struct WriteOutcome
{
    enum class Status {
        Written,    // ExifTool wrote the file (or found nothing to change) and the result is in place
        NotWritten, // nothing to do or invalid input
        Failed,     // the file could not be written; message says why
        Skipped,    // the user cancelled the folder question; message says so
    };

    QString file;          // the batch file
    Status status = Status::NotWritten;
    QString message;       // for Failed: ExifTool's own words or ours; otherwise an optional note
    QStringList warnings;  // ExifTool's warnings and lines of a metadata file that were skipped
    QString writtenFile;   // where the result lies when Written
    bool toolRan = false;  // ExifTool was started for this file
    bool cancelled = false; // the user cancelled the folder question
    QStringList reportLines; // ExifTool's error and warning lines, as printed

    bool failed() const { return status == Status::Failed; }
    bool written() const { return status == Status::Written; }
    bool skipped() const { return status == Status::Skipped; }
    // The writers' text result: "1" once ExifTool ran, "" otherwise.
    QString text() const { return toolRan ? QStringLiteral("1") : QString(); }
};
