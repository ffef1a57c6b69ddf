#include "editor/RowPass.h"

#include "editor/DateRows.h"
#include "rules/DateTags.h"
#include "rules/ListItems.h"
#include "rules/TagAssignment.h"
#include "rules/TagNameRule.h"
#include "rules/tag_catalogue/TagCatalogue.h"

#include <QSet>

namespace {

// The EXIF row of the file that holds `exifToolTag`, or null.
ExifDataNodesPtr exifRowOf(const NodeList& rows, const QString& exifToolTag)
{
    for (const ExifDataNodesPtr& row : rows) {
        if (row && !row->isTitle && row->Group.compare(QLatin1String("EXIF"), Qt::CaseInsensitive) == 0
            && TagAssignment::exifToolName(row->Group, row->Data).compare(exifToolTag, Qt::CaseInsensitive) == 0)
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

RowPass RowPass::of(const NodeList& rows)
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
        QString problem = TagNameRule::nameProblem(row->Group, row->Data, groupDeletion);
        if (problem.isEmpty() && changed)
            problem = TagNameRule::valueProblem(row->Value);
        if (!problem.isEmpty()) {
            pass = RowPass();
            pass.refusal = TagNameRule::refusalText(row->Group, row->Data, problem);
            return pass;
        }
        if (changed) {
            if (TagCatalogue::shared().holdsList(row->Group, row->Data)) {
                const QStringList items = ListItems::meant(row->Value, row->OriginalItems);
                pass.arguments.append(TagAssignment::itemArguments(row->Group, row->Data, items));
                pass.assigned.append({row, row->Value, ListItems::joined(items), items});
                pass.itemsHoldCommas = pass.itemsHoldCommas || ListItems::anyHoldsComma(items);
            } else {
                const bool dated = DateRows::takesFullDate(*row);
                const QString written = dated ? DateTags::meantValue(row->Value, row->OriginalValue) : row->Value;
                pass.arguments.append(TagAssignment::valueArguments(row->Group, row->Data, written));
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
            pass.arguments.append(TagAssignment::deletion(row->Group, row->Data));
            pass.deleted.append(row);
            pass.anyArgument = true;
            pass.anyDeletion = true;
        }
    }
    return pass;
}
