#include "FuzzText.h"

#include "rules/TagAssignment.h"
#include "rules/TagNameRule.h"
#include "rules/UserMetadataLines.h"

#include <QStringList>

// A group and a tag name from anywhere (an editor row read from a file, a set file, the add-tag
// dialog): what the rule lets through is one argument that ExifTool reads as exactly one tag of
// exactly that group, never as an operator, a wildcard, an option or a second argument.
namespace {

bool isNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '-';
}

// What ExifTool's reading of "-GROUP:TAG=VALUE" would take for something other than one tag:
// characters outside a name, a "-" (or "+", "^", "<") before "=" that makes "=" an operator,
// "--" or an empty piece, and "all" or a wildcard in any "-"-separated piece (ExifTool reads a
// language code after the tag's "-", so "all-en" is every tag in English).
bool readAsOneName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('-')) || name.endsWith(QLatin1Char('-')))
        return false;
    for (const QChar c : name) {
        if (!isNameCharacter(c))
            return false;
    }
    for (const QString& piece : name.split(QLatin1Char('-'))) {
        if (piece.isEmpty() || piece.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}

void checkAccepted(const QString& group, const QString& listed, const QString& value)
{
    const QString name = TagAssignment::exifToolName(group, listed);
    const QString argument = TagAssignment::assignment(group, listed, value);
    FUZZ_REQUIRE(argument == QLatin1Char('-') + group + QLatin1Char(':') + name + QLatin1Char('=') + value);
    FUZZ_REQUIRE(TagAssignment::deletion(group, listed) == QLatin1Char('-') + group + QLatin1Char(':') + name + QLatin1Char('='));
    FUZZ_REQUIRE(readAsOneName(group));
    FUZZ_REQUIRE(readAsOneName(name));
    // The name that is checked is the name that is written.
    FUZZ_REQUIRE(TagNameRule::tagProblem(name).isEmpty());
    // ExifTool reads names without regard to letter case, so the rule must too.
    FUZZ_REQUIRE(TagNameRule::tagProblem(name.toUpper()).isEmpty());
    FUZZ_REQUIRE(TagNameRule::tagProblem(name.toLower()).isEmpty());
    FUZZ_REQUIRE(TagNameRule::groupProblem(group.toUpper()).isEmpty());
    FUZZ_REQUIRE(TagNameRule::groupProblem(group.toLower()).isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzzText(data, size);
    const qsizetype first = text.indexOf(QLatin1Char('\n'));
    const QString group = first < 0 ? text : text.left(first);
    const QString rest = first < 0 ? QString() : text.mid(first + 1);
    const qsizetype second = rest.indexOf(QLatin1Char('\n'));
    const QString listed = second < 0 ? rest : rest.left(second);
    const QString value = second < 0 ? QStringLiteral("v") : rest.mid(second + 1);

    // An editor row.
    const QString problem = TagNameRule::nameProblem(group, listed);
    FUZZ_REQUIRE(problem == TagNameRule::nameProblem(group, listed));
    if (problem.isEmpty())
        checkAccepted(group, listed, value);

    // The same names in a set file's line, as the batch and the set window read it.
    if (!value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r'))) {
        const QString line = QLatin1Char('<') + group + QLatin1Char(':') + listed + QLatin1Char('>') + value
                             + QStringLiteral("</") + group + QLatin1Char(':') + listed + QLatin1Char('>');
        const UserMetadataLines::Result read =
            UserMetadataLines::read(QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>\n") + line + QLatin1Char('\n'));
        for (const UserMetadataLines::Entry& entry : read.entries) {
            FUZZ_REQUIRE(TagNameRule::nameProblem(entry.group, entry.tagName).isEmpty());
            checkAccepted(entry.group, entry.tagName, entry.value);
            FUZZ_REQUIRE(entry.argument == TagAssignment::assignment(entry.group, entry.tagName, entry.value));
        }
    }
    return 0;
}
