/*
 * Turns the result of an ExifTool run into a verdict with a message and sorted output lines. Both
 * classify() overloads end in one pass over the printed text, which sorts each line by how it
 * begins; the exit code and the sorted lines then decide failure. strictly() judges that verdict
 * again on a copy, while reportLines() and minorWarnings() only read what the pass stored.
 */
#include "batch/ExifToolOutcome.h"

#include <QRegularExpression>

namespace {

QStringList lines(const QString& text)
{
    QStringList result;
    const QStringList parts = text.split(QLatin1Char('\n'));
    for (QString line : parts) {
        // Trimming lets the tests for a line's beginning match indented lines, and drops a
        // trailing carriage return.
        line = line.trimmed();
        if (!line.isEmpty())
            result.append(line);
    }
    return result;
}

} // namespace

ExifToolOutcome ExifToolOutcome::classify(const ProcessResult& result)
{
    if (!result.started) {
        ExifToolOutcome outcome;
        outcome.failed = true;
        outcome.message = result.errorText.isEmpty() ? QStringLiteral("ExifTool could not be run.") : result.errorText;
        return outcome;
    }
    if (result.crashed || result.killed || result.timedOut) {
        // The -1 forces the failure path, so errors printed before the stop still become the
        // message. The exit code fallback would show that made-up -1, so it is replaced below.
        ExifToolOutcome outcome = classify(-1, result.outputText(), result.errorOutputText());
        outcome.failed = true;
        if (outcome.message.isEmpty() || outcome.message.startsWith(QLatin1String("ExifTool ended")))
            outcome.message = QStringLiteral("ExifTool stopped before it finished.");
        return outcome;
    }
    return classify(result.exitCode, result.outputText(), result.errorOutputText());
}

ExifToolOutcome ExifToolOutcome::classify(int exitCode, const QString& standardOutput, const QString& standardError)
{
    static const QRegularExpression notUpdated(QStringLiteral("^(\\d+) files? weren't updated due to errors"),
                                               QRegularExpression::CaseInsensitiveOption);
    ExifToolOutcome outcome;
    QStringList errors;
    QStringList otherErrorText;
    QString notUpdatedLine;
    // Error output comes first, so its lines lead in a joined message.
    const QStringList all = lines(standardError) + lines(standardOutput);
    for (const QString& line : all) {
        if (line.startsWith(QLatin1String("Error:"), Qt::CaseInsensitive)) {
            errors.append(line);
        } else if (line.startsWith(QLatin1String("Nothing to do"), Qt::CaseInsensitive)) {
            outcome.nothingToDo = true;
            otherErrorText.append(line);
        } else if (line.startsWith(QLatin1String("Warning:"), Qt::CaseInsensitive)) {
            outcome.warnings.append(line);
        } else if (const QRegularExpressionMatch m = notUpdated.match(line); m.hasMatch()) {
            // "0 files weren't updated due to errors" is no failure, and the line is dropped
            // rather than kept as error text.
            if (m.captured(1).toInt() > 0)
                notUpdatedLine = line;
        } else if (!line.contains(QLatin1String("image files"), Qt::CaseInsensitive)
                   && !line.contains(QLatin1String("directories scanned"), Qt::CaseInsensitive)) {
            otherErrorText.append(line);
        }
    }
    outcome.errors = errors;
    // An "Error:" line fails the run even with exit code 0; warnings alone do not.
    outcome.failed = exitCode != 0 || !errors.isEmpty() || !notUpdatedLine.isEmpty();
    if (!outcome.failed)
        return outcome;
    // The most telling text wins: with exit code 1, no error and only warnings, the message is the
    // exit code sentence.
    if (!errors.isEmpty())
        outcome.message = errors.join(QLatin1Char('\n'));
    else if (!otherErrorText.isEmpty())
        outcome.message = otherErrorText.join(QLatin1Char('\n'));
    else if (!notUpdatedLine.isEmpty())
        outcome.message = notUpdatedLine;
    else
        outcome.message = QStringLiteral("ExifTool ended with exit code %1.").arg(exitCode);
    return outcome;
}

namespace {

bool isMinor(const QString& warning)
{
    return warning.contains(QLatin1String("[minor]"), Qt::CaseInsensitive);
}

} // namespace

ExifToolOutcome ExifToolOutcome::strictly() const
{
    ExifToolOutcome outcome = *this;
    QStringList serious;
    for (const QString& warning : warnings) {
        if (!isMinor(warning))
            serious.append(warning);
    }
    // An earlier failure keeps its own message. Otherwise one warning without "[minor]", or
    // "Nothing to do", is enough to fail a run that exited with 0.
    if (outcome.failed || (!nothingToDo && serious.isEmpty()))
        return outcome;
    outcome.failed = true;
    outcome.message = serious.isEmpty() ? QStringLiteral("Nothing to do.") : serious.join(QLatin1Char('\n'));
    return outcome;
}

QStringList ExifToolOutcome::reportLines() const
{
    QStringList report = errors;
    // The message stands in only when there are no error or warning lines to show.
    if (report.isEmpty() && failed && !message.isEmpty() && warnings.isEmpty())
        report.append(message);
    report.append(warnings);
    // After strictly() the message may already be this very line, so it is not added twice.
    if (nothingToDo && !report.contains(QLatin1String("Nothing to do.")))
        report.append(QStringLiteral("Nothing to do."));
    return report;
}

QStringList ExifToolOutcome::minorWarnings() const
{
    QStringList minor;
    for (const QString& warning : warnings) {
        if (isMinor(warning))
            minor.append(warning);
    }
    return minor;
}
