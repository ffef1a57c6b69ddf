#pragma once

#include "platform/ProcessRunner.h"

#include <QString>
#include <QStringList>

// Reads what a writing ExifTool run printed. A write failed when ExifTool exits non-zero,
// prints an "Error:" line, or counts files that "weren't updated due to errors". "unchanged"
// (nothing there to remove) and "copied" are not failures. Warnings are kept for the report.
struct ExifToolOutcome
{
    bool failed = false;
    QString message;      // why it failed, in ExifTool's words where it gave any
    QStringList warnings; // "Warning: ..." lines, as printed

    static ExifToolOutcome classify(const ProcessResult& result);
    static ExifToolOutcome classify(int exitCode, const QString& standardOutput, const QString& standardError);
};
