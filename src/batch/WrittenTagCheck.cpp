#include "batch/WrittenTagCheck.h"

#include "platform/ToolRunner.h"

#include <QRegularExpression>
#include <QSet>

namespace WrittenTagCheck {

namespace {

// Group and tag names as ExifTool spells them: words of letters, digits, "_" and "-" (a
// language code), joined by ":". Anything else never goes into the print format.
bool plainName(const QString& tag)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_-]+(:[A-Za-z0-9_-]+)*$"));
    return name.match(tag).hasMatch();
}

} // namespace

QStringList presenceArguments(const QStringList& tags)
{
    QStringList arguments;
    for (qsizetype i = 0; i < tags.size(); ++i) {
        if (!plainName(tags.at(i)))
            continue;
        // ExifTool reads a tag's default language back under its bare name only.
        QString tag = tags.at(i);
        if (tag.endsWith(QLatin1String("-x-default"), Qt::CaseInsensitive))
            tag.chop(qsizetype(qstrlen("-x-default")));
        // The value itself could span lines; "1" stands for it.
        arguments << QStringLiteral("-p") << QStringLiteral("%1 ${%2;$_=1}").arg(i).arg(tag);
    }
    return arguments;
}

QStringList missingFrom(const QStringList& tags, const QString& output)
{
    QSet<qsizetype> present;
    // A tag that is there reads "1" (a list "1, 1"); a missing one prints no line, or an empty
    // value where ExifTool is told to print missing tags.
    static const QRegularExpression line(QStringLiteral("^(\\d+) 1"));
    for (const QString& text : output.split(QLatin1Char('\n'))) {
        if (const QRegularExpressionMatch m = line.match(text.trimmed()); m.hasMatch())
            present.insert(m.captured(1).toLongLong());
    }
    QStringList missing;
    for (qsizetype i = 0; i < tags.size(); ++i) {
        if (plainName(tags.at(i)) && !present.contains(i))
            missing.append(tags.at(i));
    }
    return missing;
}

QString runProblem(const ProcessResult& run)
{
    if (!run.started)
        return run.errorText.isEmpty() ? QStringLiteral("ExifTool could not be run.") : run.errorText;
    if (run.crashed || run.killed || run.timedOut)
        return QStringLiteral("ExifTool stopped before it finished.");
    // A file it cannot read makes ExifTool print an error, most often with exit code 1; a missing
    // tag is no error (its line is left out, or a "[minor]" warning says so).
    QStringList errors;
    const QString printed = run.errorOutputText() + QLatin1Char('\n') + run.outputText();
    for (const QString& line : printed.split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(QLatin1String("Error:"), Qt::CaseInsensitive))
            errors.append(line.trimmed());
    }
    if (!errors.isEmpty())
        return errors.join(QLatin1Char('\n'));
    if (run.exitCode != 0)
        return QStringLiteral("ExifTool ended with exit code %1.").arg(run.exitCode);
    return {};
}

Reading read(const QStringList& tags, const QString& file)
{
    Reading reading;
    const QStringList asked = presenceArguments(tags);
    if (asked.isEmpty()) {
        reading.read = true;
        return reading;
    }
    const ProcessResult run =
        ToolRunner::exifTool(asked + QStringList{QStringLiteral("--"), file}, ToolRunner::Manner::Yielding);
    reading.problem = runProblem(run);
    if (!reading.problem.isEmpty())
        return reading;
    reading.read = true;
    reading.missing = missingFrom(tags, run.outputText());
    return reading;
}

} // namespace WrittenTagCheck
