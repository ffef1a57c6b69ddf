#include "editor/TagAssignment.h"

#include "editor/DateTags.h"
#include "user_sets/UserMetadataLines.h"
#include "editor/tag_catalogue/TagCatalogue.h"

namespace TagAssignment {

QString exifToolName(const QString& group, const QString& listedName)
{
    const QString known = TagCatalogue::shared().exifToolName(group, listedName.trimmed());
    if (!known.isEmpty())
        return known;
    QString name = listedName;
    name.remove(QLatin1Char(' '));
    name.remove(QLatin1Char('/'));
    if (name.compare(QLatin1String("CameraModelName"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Model");
    return name;
}

QString nameProblem(const QString& group, const QString& listedName)
{
    if (QString problem = UserMetadataLines::groupProblem(group); !problem.isEmpty())
        return problem;
    return UserMetadataLines::tagProblem(exifToolName(group, listedName));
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

QString assignment(const QString& group, const QString& listedName, const QString& value)
{
    return QLatin1Char('-') + group + QLatin1Char(':') + exifToolName(group, listedName) + QLatin1Char('=')
           + value;
}

QString deletion(const QString& group, const QString& listedName)
{
    return assignment(group, listedName, QString());
}

QStringList listItemsOption()
{
    return {QStringLiteral("-sep"), QStringLiteral(", ")};
}

QStringList valueArguments(const QString& group, const QString& listedName, const QString& value)
{
    QStringList dated = DateTags::companionAssignments(group, listedName, value);
    if (dated.isEmpty())
        return {assignment(group, listedName, value)};
    return dated;
}

RowPass rowPass(const NodeList& rows)
{
    RowPass pass;
    for (const ExifDataNodesPtr& row : rows) {
        if (!row)
            continue;
        // A row marked for removal is removed, whatever was typed into it: a value sent beside
        // its deletion is one the user gave up.
        const bool changed = row->isChanged() && !row->Check;
        if (!changed && !row->Check)
            continue;
        QString problem = nameProblem(row->Group, row->Data);
        if (problem.isEmpty() && changed)
            problem = valueProblem(row->Value);
        if (!problem.isEmpty()) {
            pass = RowPass();
            pass.refusal = refusalText(row->Group, row->Data, problem);
            return pass;
        }
        if (changed) {
            const QString written =
                DateTags::takesFullDate(*row) ? DateTags::meantValue(row->Value, row->OriginalValue) : row->Value;
            pass.arguments.append(valueArguments(row->Group, row->Data, written));
            pass.assigned.append({row, row->Value, written});
            pass.anyArgument = true;
        }
        if (row->Check) {
            pass.arguments.append(deletion(row->Group, row->Data));
            pass.deleted.append(row);
            pass.anyArgument = true;
            pass.anyDeletion = true;
        }
    }
    return pass;
}

} // namespace TagAssignment
