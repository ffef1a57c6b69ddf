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
        // The value itself could span lines; "1" stands for it.
        arguments << QStringLiteral("-p") << QStringLiteral("%1 ${%2;$_=1}").arg(i).arg(tags.at(i));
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

QStringList missing(const QStringList& tags, const QString& file)
{
    const QStringList asked = presenceArguments(tags);
    if (asked.isEmpty())
        return {};
    const ProcessResult run =
        ToolRunner::exifTool(asked + QStringList{QStringLiteral("--"), file}, ToolRunner::Manner::Yielding);
    if (!run.started || run.crashed || run.killed || run.timedOut || run.exitCode != 0)
        return {};
    return missingFrom(tags, run.outputText());
}

} // namespace WrittenTagCheck
