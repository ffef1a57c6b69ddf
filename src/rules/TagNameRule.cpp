#include "rules/TagNameRule.h"

#include "rules/GroupName.h"
#include "rules/TagAssignment.h"
#include "rules/tag_catalogue/BlockTags.h"
#include "rules/tag_catalogue/FileSystemTags.h"

#include <QStringList>

namespace TagNameRule {

namespace {

QString characterProblem(const QString& name, const QString& what)
{
    if (name.isEmpty())
        return QStringLiteral("the %1 name is empty").arg(what);
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u == '*' || u == '?')
            return QStringLiteral("\"%1\" in a %2 name stands for any number of tags").arg(QString(c), what);
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_'
                        || u == '-';
        // Shown, a NUL would end the message there.
        if (u == 0)
            return QStringLiteral("the %1 name holds a NUL character").arg(what);
        if (!ok)
            return QStringLiteral("the %1 name holds \"%2\"").arg(what, QString(c));
    }
    return {};
}

// Words of letters, digits and "_" joined by single "-". ExifTool reads a "-" at the end as its
// delete-if-equal or shift operator ("Artist-=Ann"), and "all" as a word anywhere in the argument
// as its wildcard ("all-en" is every tag in English).
QString wordProblem(const QString& name, const QString& what)
{
    if (name.startsWith(QLatin1Char('-')))
        return QStringLiteral("the %1 name begins with \"-\"").arg(what);
    if (name.endsWith(QLatin1Char('-')))
        return QStringLiteral("a %1 name ending in \"-\" deletes or shifts values instead of writing one").arg(what);
    if (name.contains(QLatin1String("--")))
        return QStringLiteral("the %1 name holds \"--\"").arg(what);
    for (const QStringView word : QStringView(name).split(QLatin1Char('-'))) {
        if (word.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("\"all\" in a %1 name stands for every tag").arg(what);
    }
    return {};
}

} // namespace

QString nameProblem(const QString& group, const QString& listedName, bool wholeBlock)
{
    if (QString problem = groupProblem(group); !problem.isEmpty())
        return problem;
    return tagProblem(TagAssignment::exifToolName(group, listedName), wholeBlock);
}

QString valueProblem(const QString& value)
{
    if (value.contains(QChar(0)))
        return QStringLiteral("the value holds a NUL character, which no tag can be given");
    return {};
}

QString refusalText(const QString& group, const QString& listedName, const QString& problem)
{
    return QStringLiteral("\"%1\" (%2): %3.").arg(listedName, group, problem);
}

QString groupProblem(const QString& group)
{
    // Unlike a tag name, a group goes into the argument as written, so it is not compacted.
    const QString g = group;
    if (QString problem = characterProblem(g, QStringLiteral("group")); !problem.isEmpty())
        return problem;
    if (QString problem = wordProblem(g, QStringLiteral("group")); !problem.isEmpty())
        return problem;
    // ExifTool takes a leading family number ("1System", "0File") as part of the group.
    const QStringView name = GroupName::withoutFamilyNumber(g);
    // A family number alone ("0:Title") names no group: ExifTool writes the tag wherever it
    // prefers, in any group.
    if (name.isEmpty())
        return QStringLiteral("the group name %1 is only a family number").arg(g);
    if (name.compare(QLatin1String("File"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("the %1 group describes the file itself").arg(g);
    return {};
}

QString tagProblem(const QString& tagName, bool wholeBlock)
{
    static const char* const pseudoTags[] = {"FileName", "Directory", "TestName", "HardLink",
                                             "SymLink",  "Geotag",    "Geosync",  "Geotime"};
    // ExifTool's shortcuts: one name for a list of tags ("Common" deletes Model, Make and more).
    static const char* const shortcuts[] = {"AllDates",  "Canon",      "ColorSpaceTags", "Common", "CommonIFD0",
                                            "LargeTags", "MakerNotes", "Nikon",          "Unsafe", "ls-l"};
    const QString t = TagAssignment::compacted(tagName);
    if (QString problem = characterProblem(t, QStringLiteral("tag")); !problem.isEmpty())
        return problem;
    if (QString problem = wordProblem(t, QStringLiteral("tag")); !problem.isEmpty())
        return problem;
    // "FileModifyDate-en" is still the file's date: the lists hold for the name without its
    // language code too.
    const QString base = TagAssignment::withoutLanguageCode(t);
    for (const QString& name : base == t ? QStringList{t} : QStringList{t, base}) {
        for (const char* pseudo : pseudoTags) {
            if (name.compare(QLatin1String(pseudo), Qt::CaseInsensitive) == 0)
                return QStringLiteral("%1 would move, rename or link the file instead of writing a tag").arg(name);
        }
        for (const char* shortcut : shortcuts) {
            if (name.compare(QLatin1String(shortcut), Qt::CaseInsensitive) == 0)
                return QStringLiteral("%1 stands for a list of tags, not one").arg(name);
        }
        if (FileSystemTags::contains(name))
            return QStringLiteral("%1 would change the file itself instead of writing a tag").arg(name);
        if (!wholeBlock && BlockTags::contains(name))
            return QStringLiteral("%1 stands for a whole block of metadata, not one tag").arg(name);
    }
    return {};
}

} // namespace TagNameRule
