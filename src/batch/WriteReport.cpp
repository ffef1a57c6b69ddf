#include "batch/WriteReport.h"

#include <QFileInfo>

namespace WriteReport {

Failures failures(int fileCount, const QList<WriteOutcome>& outcomes, int otherFailures)
{
    Failures report;
    QStringList lines;
    for (const WriteOutcome& outcome : outcomes) {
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
    if (report.failed == 0)
        return report;
    report.failed += otherFailures;
    report.headline = QStringLiteral("Processed ") + QString::number(fileCount) + QStringLiteral(" files, ")
                      + QString::number(report.failed) + QStringLiteral(" failed:");
    report.details = lines.join(QLatin1Char('\n'));
    return report;
}

} // namespace WriteReport
