/*
 * Turns the outcomes of a batch into the texts shown at its end. One pass over the outcomes counts
 * the failed and skipped files and collects a line for each; the headline is then built from the
 * counts and the details from the lines. Files that were written or had nothing to do leave no
 * trace beyond the caller's fileCount.
 */
#include "batch/WriteReport.h"

#include <QFileInfo>

namespace WriteReport {

Failures failures(int fileCount, const QList<WriteOutcome>& outcomes, int otherFailures)
{
    Failures report;
    QStringList lines;
    for (const WriteOutcome& outcome : outcomes) {
        if (outcome.skipped()) {
            ++report.skipped;
            lines.append(QFileInfo(outcome.file).fileName() + QStringLiteral(": skipped: ")
                         + outcome.message.simplified());
            continue;
        }
        if (!outcome.failed())
            continue;
        ++report.failed;
        QString message = outcome.message.simplified();
        if (message.isEmpty())
            message = QStringLiteral("ExifTool reported an error.");
        lines.append(QFileInfo(outcome.file).fileName() + QStringLiteral(": ") + message);
        if (report.singleFileMessage.isEmpty())
            report.singleFileMessage = outcome.message.trimmed().isEmpty() ? message : outcome.message.trimmed();
    }
    // With nothing failed or skipped the report stays empty, headline included; callers can test
    // any().
    if (!report.any())
        return report;
    if (report.failed > 0)
        report.failed += otherFailures;
    QStringList counts;
    if (report.failed > 0)
        counts.append(QString::number(report.failed) + QStringLiteral(" failed"));
    if (report.skipped > 0)
        counts.append(QString::number(report.skipped) + QStringLiteral(" skipped"));
    // Zero counts are left out: 5 files with 2 failed and 1 skipped give "Processed 5 files, 2
    // failed, 1 skipped:".
    report.headline = QStringLiteral("Processed ") + QString::number(fileCount) + QStringLiteral(" files, ")
                      + counts.join(QStringLiteral(", ")) + QLatin1Char(':');
    report.details = lines.join(QLatin1Char('\n'));
    return report;
}

} // namespace WriteReport
