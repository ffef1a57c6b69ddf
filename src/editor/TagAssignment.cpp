#include "editor/TagAssignment.h"

#include "editor/DateTags.h"
#include "editor/ListItems.h"
#include "rules/tag_catalogue/LangAltTags.h"
#include "rules/tag_catalogue/TagCatalogue.h"
#include "user_sets/UserMetadataLines.h"

#include <QSet>

namespace TagAssignment {

namespace {

QString tagNameOf(const QString& group, const QString& listedName)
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

} // namespace

QString exifToolName(const QString& group, const QString& listedName)
{
    const QString name = tagNameOf(group, listedName);
    // The row of a lang-alt tag without a language is its default language. Written under the
    // bare name, ExifTool would delete the tag's other languages ("Title (de)") with it.
    if (LangAltTags::contains(group, name) && UserMetadataLines::withoutLanguageCode(name) == name)
        return name + QStringLiteral("-x-default");
    return name;
}

QString nameProblem(const QString& group, const QString& listedName, bool wholeBlock)
{
    if (QString problem = UserMetadataLines::groupProblem(group); !problem.isEmpty())
        return problem;
    return UserMetadataLines::tagProblem(exifToolName(group, listedName), wholeBlock);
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

QStringList listItemsOption(bool itemsHoldCommas)
{
    if (itemsHoldCommas)
        return {};
    return {QStringLiteral("-sep"), ListItems::separator()};
}

namespace {

QStringList itemArguments(const QString& group, const QString& listedName, const QStringList& items)
{
    // No item left: the list goes, as an emptied text tag does.
    if (items.isEmpty())
        return {assignment(group, listedName, QString())};
    QStringList arguments;
    arguments.reserve(items.size());
    for (const QString& item : items)
        arguments.append(assignment(group, listedName, item));
    return arguments;
}

// The EXIF row of the file that holds `exifToolTag`, or null.
ExifDataNodesPtr exifRowOf(const NodeList& rows, const QString& exifToolTag)
{
    for (const ExifDataNodesPtr& row : rows) {
        if (row && !row->isTitle && row->Group.compare(QLatin1String("EXIF"), Qt::CaseInsensitive) == 0
            && exifToolName(row->Group, row->Data).compare(exifToolTag, Qt::CaseInsensitive) == 0)
            return row;
    }
    return {};
}

// The sub-seconds tag beside an edited EXIF date that held the fraction of the moment the edit
// replaces, when the edit names another moment and leaves the tag alone: "" otherwise.
QString staleSubSeconds(const NodeList& rows, const ExifDataNodes& row, const QString& written)
{
    const QString tag = DateTags::subSecondsTag(row.Group, row.Data);
    if (tag.isEmpty() || !DateTags::dropsSubSeconds(written, row.OriginalValue))
        return {};
    const ExifDataNodesPtr companion = exifRowOf(rows, tag);
    if (companion && (companion->isChanged() || companion->Check))
        return {}; // the user's own value or deletion of it goes
    const bool held = (companion && !companion->OriginalValue.isEmpty()) || DateTags::hasSubSeconds(row.OriginalValue);
    return held ? tag : QString();
}

} // namespace

QStringList valueArguments(const QString& group, const QString& listedName, const QString& value,
                           const QStringList& itemsAsRead)
{
    if (TagCatalogue::shared().holdsList(group, listedName))
        return itemArguments(group, listedName, ListItems::meant(value, itemsAsRead));
    QStringList dated = DateTags::companionAssignments(group, listedName, value);
    if (dated.isEmpty())
        return {assignment(group, listedName, value)};
    return dated;
}

RowPass rowPass(const NodeList& rows)
{
    RowPass pass;
    QSet<QString> cleared;
    for (const ExifDataNodesPtr& row : rows) {
        if (!row)
            continue;
        // A row marked for removal is removed, whatever was typed into it: a value sent beside
        // its deletion is one the user gave up.
        const bool changed = row->isChanged() && !row->Check;
        if (!changed && !row->Check)
            continue;
        // A heading marked for removal means its whole group, block and all.
        const bool groupDeletion = row->isTitle && !changed
                                   && row->Data.trimmed().compare(row->Group, Qt::CaseInsensitive) == 0;
        QString problem = nameProblem(row->Group, row->Data, groupDeletion);
        if (problem.isEmpty() && changed)
            problem = valueProblem(row->Value);
        if (!problem.isEmpty()) {
            pass = RowPass();
            pass.refusal = refusalText(row->Group, row->Data, problem);
            return pass;
        }
        if (changed) {
            if (TagCatalogue::shared().holdsList(row->Group, row->Data)) {
                const QStringList items = ListItems::meant(row->Value, row->OriginalItems);
                pass.arguments.append(itemArguments(row->Group, row->Data, items));
                pass.assigned.append({row, row->Value, ListItems::joined(items), items});
                pass.itemsHoldCommas = pass.itemsHoldCommas || ListItems::anyHoldsComma(items);
            } else {
                const bool dated = DateTags::takesFullDate(*row);
                const QString written = dated ? DateTags::meantValue(row->Value, row->OriginalValue) : row->Value;
                pass.arguments.append(valueArguments(row->Group, row->Data, written));
                if (const QString stale = dated ? staleSubSeconds(rows, *row, written) : QString();
                    !stale.isEmpty() && !cleared.contains(stale.toLower())) {
                    cleared.insert(stale.toLower());
                    pass.arguments.append(QStringLiteral("-EXIF:") + stale + QLatin1Char('='));
                }
                pass.assigned.append({row, row->Value, written, {}});
            }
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
