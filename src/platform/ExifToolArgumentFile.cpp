/*
 * Translates between argument lists and the text exchanged with a running ExifTool. Outgoing, each
 * argument is checked and becomes a line, followed by lines that order the end marks and start the
 * command. Incoming, the take functions look for those marks at the very end of a buffer and leave
 * it untouched while they are not there. Both directions must use the same command number.
 */
#include "platform/ExifToolArgumentFile.h"

#include <QRegularExpression>

namespace {

bool isBlank(QChar c)
{
    // Perl's \s on the bytes ExifTool reads: blank, tab, line feed, vertical tab, form feed, return.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

QByteArray readyMark(int number)
{
    return "{ready" + QByteArray::number(number) + "}\n";
}

QByteArray statusOpening(int number)
{
    return "{status" + QByteArray::number(number) + "=";
}

// Options whose place in a command belongs to the running process itself, or that read standard
// input, which is the argument pipe there.
bool isReservedOption(const QString& argument)
{
    // Anchored at both ends, so only whole arguments are refused: "-execute5" is, "-executed" is
    // not.
    static const QRegularExpression reserved(
        QStringLiteral("^(-execute\\d*|-stay_open|-@|-common_args|-config|-echo[34]|-)$"),
        QRegularExpression::CaseInsensitiveOption);
    return reserved.match(argument).hasMatch();
}

} // namespace

namespace ExifToolArgumentFile {

bool carriesExactly(const QString& argument)
{
    if (argument.isEmpty() || argument.startsWith(u'#'))
        return false;
    if (isBlank(argument.front()))
        return false;
    if (argument.contains(u'\n') || argument.contains(u'\r'))
        return false;
    // ExifTool trims blanks around the "=" of "-TAG = value" (and "+=", "-=", "<="). Its \w is
    // taken generously here (any non-ASCII letter too): a needless one-shot run costs only time.
    static const QRegularExpression assignment(
        QStringLiteral("^-[-:\\w\\x{80}-\\x{10FFFF}]+#?(\\s*)[-+<]?=( ?)"),
        QRegularExpression::UseUnicodePropertiesOption);
    // Group 1 holds blanks before the operator, group 2 one blank after the "=". "-Title=A b"
    // passes with both empty, "-Title =A" and "-Title= A" are refused, and "-Title" does not match
    // at all and passes.
    const QRegularExpressionMatch match = assignment.match(argument);
    if (match.hasMatch() && (!match.captured(1).isEmpty() || !match.captured(2).isEmpty()))
        return false;
    return true;
}

std::optional<QByteArray> commandLines(const QStringList& arguments, int number)
{
    QByteArray lines;
    bool filesOnly = false;
    for (const QString& argument : arguments) {
        // Only the first "--" is dropped; a second one counts as a path and, not being absolute,
        // refuses the command.
        if (!filesOnly && argument == u"--") {
            filesOnly = true;
            continue;
        }
        if (filesOnly && !argument.startsWith(u'/'))
            return std::nullopt;
        if (!filesOnly && isReservedOption(argument))
            return std::nullopt;
        if (!carriesExactly(argument))
            return std::nullopt;
        lines += argument.toUtf8();
        lines += '\n';
    }
    const QByteArray n = QByteArray::number(number);
    // For number 7 the lines added are -echo3, {status7=${status}}, -echo4, {ready7} and
    // -execute7. ExifTool fills in ${status} and prints the ready mark on standard output itself;
    // -echo4 puts the same mark on standard error.
    lines += "-echo3\n" + statusOpening(number) + "${status}}\n";
    lines += "-echo4\n{ready" + n + "}\n";
    lines += "-execute" + n + "\n";
    return lines;
}

std::optional<int> takeOutputFrame(QByteArray& output, int number)
{
    const QByteArray ready = readyMark(number);
    if (!output.endsWith(ready))
        return std::nullopt;
    const QByteArray opening = statusOpening(number);
    const qsizetype end = output.size() - ready.size();
    // With number 7, "ok\n{status7=0}\n{ready7}\n" has 24 bytes: end is 15, start is 3, and the
    // one byte at 12 is the status. The output is cut back to "ok\n". Searching from the end
    // passes over similar text the command printed earlier.
    const qsizetype start = output.lastIndexOf(opening, end);
    if (start < 0 || end < 2 || output.at(end - 1) != '\n' || output.at(end - 2) != '}')
        return std::nullopt;
    bool ok = false;
    const int status = output.mid(start + opening.size(), end - 2 - start - opening.size()).toInt(&ok);
    if (!ok)
        return std::nullopt;
    output.truncate(start);
    return status;
}

bool takeErrorFrame(QByteArray& errors, int number)
{
    const QByteArray ready = readyMark(number);
    if (!errors.endsWith(ready))
        return false;
    errors.chop(ready.size());
    return true;
}

// The take functions insist on the mark being last, so this tells a buffer they will not accept
// from one still waiting for its mark: "{ready7}\nx" gives true, "{ready7}\n" and a buffer without
// the mark give false.
bool hasFrameWithTrailingText(const QByteArray& output, const QByteArray& errors, int number)
{
    const QByteArray ready = readyMark(number);
    const qsizetype inOutput = output.lastIndexOf(ready);
    const qsizetype inErrors = errors.lastIndexOf(ready);
    return (inOutput >= 0 && inOutput + ready.size() < output.size())
        || (inErrors >= 0 && inErrors + ready.size() < errors.size());
}

} // namespace ExifToolArgumentFile
