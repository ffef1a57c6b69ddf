/*
 * Judges a finished ExifTool run by its exit code and printed lines, and works out from a command
 * line which tags it named. classify builds the first outcome; strictly and requiringChange return
 * copies in which a success may become a failure, so they can be chained, and an earlier failure
 * keeps its message. tagArguments is the shared command-line parser, and sentTags and setTags
 * filter what it finds. reportLines finally merges errors, message and warnings without showing
 * the same text twice.
 */
#include "rules/ExifToolOutcome.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

QStringList lines(const QString& text)
{
    QStringList result;
    const QStringList parts = text.split(QLatin1Char('\n'));
    for (QString line : parts) {
        // Trimming removes the padding in front of ExifTool's counts and a carriage return at the
        // end; the anchored patterns in classify would not match with either in place.
        line = line.trimmed();
        if (!line.isEmpty())
            result.append(line);
    }
    return result;
}

// A count as ExifTool prints it: digits, any number of them.
bool isZero(const QString& digits)
{
    // Looking at characters avoids a conversion that a very long count could overflow.
    return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == QLatin1Char('0'); });
}

} // namespace

ExifToolOutcome ExifToolOutcome::classify(int exitCode, const QString& standardOutput, const QString& standardError)
{
    static const QRegularExpression notUpdated(QStringLiteral("^(\\d+) files? weren't updated due to errors"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression counted(QStringLiteral("^(\\d+) image files? (updated|unchanged|created|copied)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Only whether a count is 0 matters: its digits are not summed (nor bounded by anything).
    bool changed = false;   // files updated or created
    bool unchanged = false; // files unchanged or copied as they were
    ExifToolOutcome outcome;
    QStringList errors;
    QStringList otherErrorText;
    QString notUpdatedLine;
    // Standard error goes first, so its lines also lead in a message joined from several lines.
    const QStringList all = lines(standardError) + lines(standardOutput);
    for (const QString& line : all) {
        // The prefixes are tested before the counts, so an error or warning that happens to
        // mention image files is not dropped as a summary line.
        if (line.startsWith(QLatin1String("Error:"), Qt::CaseInsensitive)) {
            errors.append(line);
        } else if (line.startsWith(QLatin1String("Nothing to do"), Qt::CaseInsensitive)) {
            outcome.nothingToDo = true;
            // Also kept as text, so that a run that exits non-zero with only this line has it as
            // its message.
            otherErrorText.append(line);
        } else if (line.startsWith(QLatin1String("Warning:"), Qt::CaseInsensitive)) {
            outcome.warnings.append(line);
        } else if (const QRegularExpressionMatch m = notUpdated.match(line); m.hasMatch()) {
            if (!isZero(m.captured(1)))
                notUpdatedLine = line;
        } else if (const QRegularExpressionMatch c = counted.match(line); c.hasMatch()) {
            const QString what = c.captured(2).toLower();
            // The conditional picks which of the two flags is set: "1 image files created" sets
            // changed, "1 image files copied" sets unchanged, and a count of 0 sets neither.
            if (!isZero(c.captured(1)))
                (what == QLatin1String("updated") || what == QLatin1String("created") ? changed : unchanged) = true;
        } else if (!line.contains(QLatin1String("image files"), Qt::CaseInsensitive)
                   && !line.contains(QLatin1String("directories scanned"), Qt::CaseInsensitive)) {
            // Summaries such as "1 image files read" are dropped above; what remains here is used
            // only if the run failed.
            otherErrorText.append(line);
        }
    }
    outcome.errors = errors;
    // Needs a positive sign that a file was left alone: a run that printed no counts is not
    // reported as having changed nothing, nor is one with both an updated and an unchanged file.
    outcome.changedNothing = !changed && unchanged;
    outcome.failed = exitCode != 0 || !errors.isEmpty() || !notUpdatedLine.isEmpty();
    if (!outcome.failed)
        return outcome;
    // The most specific text wins: error lines, then other output, then the count of files not
    // updated, and last the exit code, so a failure has a message even when ExifTool printed
    // nothing.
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
    // A run that already failed keeps its message, and minor warnings alone do not turn a success
    // into a failure.
    if (outcome.failed || (!nothingToDo && serious.isEmpty()))
        return outcome;
    outcome.failed = true;
    // Serious warnings take precedence over "Nothing to do." because they say more about the
    // cause.
    outcome.message = serious.isEmpty() ? QStringLiteral("Nothing to do.") : serious.join(QLatin1Char('\n'));
    return outcome;
}

ExifToolOutcome ExifToolOutcome::requiringChange(const QStringList& arguments, const QString& file) const
{
    ExifToolOutcome outcome = *this;
    if (outcome.failed || !changedNothing)
        return outcome;
    outcome.failed = true;
    // Uses sentTags rather than setTags, so the message also names tags that were to be deleted or
    // copied.
    outcome.message = changedNothingMessage(sentTags(arguments), file);
    return outcome;
}

namespace {

QString tagList(const QStringList& tags)
{
    return tags.isEmpty() ? QStringLiteral("these tags") : tags.join(QStringLiteral(", "));
}

QString thisFile(const QString& file)
{
    // Only the part after the last point counts: "a.tar.gz" gives "this GZ file".
    const QString kind = QFileInfo(file).suffix().toUpper();
    return kind.isEmpty() ? QStringLiteral("this file") : QStringLiteral("this %1 file").arg(kind);
}

} // namespace

QString ExifToolOutcome::changedNothingMessage(const QStringList& tags, const QString& file)
{
    // Both texts are filled in by one arg call; with chained calls, a "%2" inside the first text
    // would be replaced as well.
    return QStringLiteral("Nothing was written: ExifTool left %1 as it was, without an error or a warning, though it "
                          "was sent %2.")
        .arg(thisFile(file), tagList(tags));
}

QString ExifToolOutcome::leftOutMessage(const QStringList& tags, const QString& file)
{
    return QStringLiteral("Nothing was written: ExifTool left %1 out of %2, without an error or a warning.")
        .arg(tagList(tags), thisFile(file));
}

namespace {

// Whether an option of the commands this program runs takes the next argument as its value.
bool takesValue(const QString& option)
{
    // tagArguments skips the value after these options. If an option is not listed, a value that
    // starts with "-" and contains "=" is taken for a tag.
    static const QStringList withValue = {
        QStringLiteral("-o"),       QStringLiteral("-sep"), QStringLiteral("-TagsFromFile"), QStringLiteral("-api"),
        QStringLiteral("-charset"), QStringLiteral("-d"),   QStringLiteral("-if"),          QStringLiteral("-x"),
        QStringLiteral("-ext"),     QStringLiteral("-@"),
    };
    // "-p" prints in a format; "-P" keeps the file's date and takes nothing.
    return option == QLatin1String("-p") || withValue.contains(option, Qt::CaseInsensitive);
}

QString withoutModifiers(QString name, const QString& modifiers)
{
    // Strips from the end only, so "XMP-dc:Subject+" loses its plus but keeps the hyphen inside
    // the group name.
    while (!name.isEmpty() && modifiers.contains(name.back()))
        name.chop(1);
    return name;
}

void appendOnce(QStringList& tags, const QString& name)
{
    // The first spelling wins when names differ only in letter case; an argument without a name,
    // such as "-=x", adds nothing.
    if (!name.isEmpty() && !tags.contains(name, Qt::CaseInsensitive))
        tags.append(name);
}

// One tag argument of a command line: the name as written before its sign, trimmed, with its
// modifiers ("+", "-", "#"); the sign "=" or "<" and what follows it. A tag named alone after
// -TagsFromFile has no sign.
struct TagArgument
{
    QString name;
    QChar sign;
    QString value;
};

QList<TagArgument> tagArguments(const QStringList& arguments)
{
    QList<TagArgument> found;
    bool copying = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--"))
            break;
        // Skips file paths, and the "--TAG" form, which excludes a tag instead of writing it.
        if (!argument.startsWith(QLatin1Char('-')) || argument.startsWith(QLatin1String("--")))
            continue;
        if (takesValue(argument)) {
            // Once set, the flag holds for the rest of the command line, so later arguments
            // without a sign are taken as tag names.
            copying = copying || argument.compare(QLatin1String("-TagsFromFile"), Qt::CaseInsensitive) == 0;
            // Steps over the option's value, so a value that looks like an assignment is not
            // parsed as one.
            ++i;
            continue;
        }
        static const QRegularExpression operatorSign(QStringLiteral("[=<]"));
        // The first sign splits the argument; any later one belongs to the value, so
        // "-XMP-dc:Title=a=b" has the value "a=b".
        const qsizetype op = argument.indexOf(operatorSign);
        // Without "=" or "<" an argument is an option, except the tags named after -TagsFromFile.
        if (op < 0 && !copying)
            continue;
        TagArgument tag;
        // Leaves out the leading hyphen: in "-EXIF:ISO=100" the sign is at index 9, so 8
        // characters from index 1 give "EXIF:ISO". Without a sign, length -1 takes the rest.
        tag.name = argument.mid(1, op < 0 ? -1 : op - 1).trimmed();
        if (op >= 0) {
            tag.sign = argument.at(op);
            tag.value = argument.mid(op + 1);
        }
        found.append(tag);
    }
    return found;
}

} // namespace

QStringList ExifToolOutcome::sentTags(const QStringList& arguments)
{
    QStringList tags;
    for (const TagArgument& tag : tagArguments(arguments))
        appendOnce(tags, withoutModifiers(tag.name, QStringLiteral("+-#")));
    return tags;
}

QStringList ExifToolOutcome::setTags(const QStringList& arguments)
{
    QStringList tags;
    for (const TagArgument& tag : tagArguments(arguments)) {
        // A tag named without a sign has a null character here and is skipped too.
        if (tag.sign != QLatin1Char('='))
            continue; // a copy asks for another file's value
        // The order of arguments decides: "-EXIF:Artist=a" followed by "-EXIF:Artist=" leaves the
        // tag out, while the reverse order keeps it, because the later assignment appends it
        // again.
        if (tag.value.isEmpty()) {
            // ExifTool deletes the tag by this name, whatever an earlier argument gave it.
            if (withoutModifiers(tag.name, QStringLiteral("+-#")) == tag.name)
                tags.removeIf([&](const QString& set) { return set.compare(tag.name, Qt::CaseInsensitive) == 0; });
            continue;
        }
        // A removal from a list ("-=") asks for an absence.
        if (tag.name.endsWith(QLatin1Char('-')))
            continue;
        appendOnce(tags, withoutModifiers(tag.name, QStringLiteral("+#")));
    }
    return tags;
}

QStringList ExifToolOutcome::reportLines() const
{
    QStringList report = errors;
    // The message is shown unless it only repeats the warnings listed below.
    const QStringList messageLines = message.split(QLatin1Char('\n'));
    // strictly builds its message from the serious warnings, which would otherwise appear twice in
    // the report.
    const bool repeatsWarnings = std::all_of(messageLines.begin(), messageLines.end(),
                                             [&](const QString& line) { return warnings.contains(line); });
    // With error lines present the message is left out, since classify made it from those same
    // lines.
    if (report.isEmpty() && failed && !message.isEmpty() && !repeatsWarnings)
        report.append(message);
    report.append(warnings);
    // The message strictly gives for a run without serious warnings may already have put this line
    // in the report.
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
