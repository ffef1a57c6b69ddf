/*
 * Turns the edits of a row list into one ExifTool run, then fits the rows and their cache to what
 * was written. write() collects the row pass, stops at the first reason not to write, and
 * otherwise hands one argument list to the destination writer. Its result carries the pass along,
 * with pointers to the very rows, so the later steps know what to settle without comparing the
 * list again. bringInLine() has to come before settleCache(), because the cache refuses rows that
 * still count as edited. The closing message is made from the result alone.
 */
#include "editor/EditorSave.h"

#include "batch/DestinationWriter.h"
#include "batch/IptcTextReading.h"
#include "batch/PreservedDates.h"
#include "batch/WriterHooks.h"
#include "editor/EditorRows.h"
#include "editor/ValueChoices.h"
#include "rules/IptcText.h"
#include "rules/ListItems.h"
#include "rules/TagAssignment.h"

#include <QFileInfo>
#include <QSet>

namespace EditorSave {

namespace {

// Without a showMessage hook the text is dropped silently, so callers go by the step in the
// result, not by a message having been shown.
void tell(const QString& message, const QString& explanation = {})
{
    WriterHooks& hooks = WriterHooks::current();
    if (hooks.showMessage)
        hooks.showMessage(message, explanation);
}

// The IPTC tags the pass gives a value or deletes, with what it writes.
QList<IptcText::Written> iptcWritten(const RowPass& pass)
{
    QList<IptcText::Written> written;
    for (const RowPass::Assigned& assigned : pass.assigned) {
        if (IptcText::isIptcGroup(assigned.row->Group))
            written.append({TagAssignment::exifToolName(assigned.row->Group, assigned.row->Data), assigned.written,
                            assigned.items});
    }
    // A deletion joins the same list with an empty value and no items, so the plan covers the
    // whole pass.
    for (const ExifDataNodesPtr& row : pass.deleted) {
        if (IptcText::isIptcGroup(row->Group))
            written.append({TagAssignment::exifToolName(row->Group, row->Data), QString(), {}});
    }
    return written;
}

QString fileOf(const NodeList& rows, const QString& file)
{
    if (!file.isEmpty())
        return file;
    // An empty list or a null first row gives an empty path, which write() turns into a failure.
    return rows.isEmpty() || !rows.constFirst() ? QString() : rows.constFirst()->FilePath;
}

} // namespace

QString stillReadingMessage()
{
    return QStringLiteral("The file is still being read.");
}

QString stillReadingExplanation()
{
    return QStringLiteral("Please save again when its metadata is shown.");
}

QString failureExplanation(const WriteOutcome& outcome)
{
    QString explanation = QStringLiteral("Please check that all changed values are valid and try again\n"
                                         "If the problem continues, contact support.");
    QStringList lines = outcome.reportLines;
    // The outcome's single message stands in only when there are no report lines; with two report
    // lines, those two are shown and the message is left out.
    if (lines.isEmpty() && !outcome.message.isEmpty())
        lines.append(outcome.message);
    if (!lines.isEmpty())
        explanation += QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'));
    return explanation;
}

Result write(const NodeList& rows, const QString& file)
{
    Result result;
    result.pass = RowPass::of(rows);
    if (!result.pass.refusal.isEmpty()) {
        result.step = Step::Refused;
        tell(QStringLiteral("Metadata couldn't be saved."),
             QStringLiteral("The tag %1\n\nNothing has been written.").arg(result.pass.refusal));
        return result;
    }
    if (!result.pass.anyArgument) {
        result.step = Step::NothingToSave;
        tell(QStringLiteral("Nothing has been changed."), QStringLiteral("Nothing to save."));
        return result;
    }
    // Nothing is told here, unlike for the two steps above: report() speaks for a failure, so the
    // text waits in the outcome.
    result.file = fileOf(rows, file);
    if (result.file.isEmpty() || !QFileInfo(result.file).isFile()) {
        result.step = Step::Failed;
        result.outcome.file = result.file;
        result.outcome.status = WriteOutcome::Status::Failed;
        result.outcome.message = QStringLiteral("The file %1 is no longer there.").arg(result.file);
        return result;
    }

    // The plan is made for this file, so it comes after the check that the file exists, and its
    // refusal still stops the save before the writer is called.
    const IptcText::Plan iptc = IptcTextReading::plan(result.file, iptcWritten(result.pass));
    if (!iptc.refusal.isEmpty()) {
        result.step = Step::Refused;
        tell(QStringLiteral("Metadata couldn't be saved."),
             QStringLiteral("%1.\n\nNothing has been written.").arg(iptc.refusal));
        return result;
    }
    const QStringList arguments = iptc.arguments + result.pass.arguments;
    // The list option holds for the whole run, so one item with a comma from either source decides
    // it for all arguments.
    const bool itemsHoldCommas = result.pass.itemsHoldCommas || iptc.itemsHoldCommas;

    // Read before the writer runs, while the file still has the dates it came with.
    const PreservedDates dates = PreservedDates::read(result.file);
    result.outcome = DestinationWriter::write(
        result.file, dates,
        [&](const QStringList& output, const QString& fileToWrite) {
            // The name follows "--", so a file called "-a.jpg" is taken as a file and not as an
            // option.
            return TagAssignment::listItemsOption(itemsHoldCommas) + arguments + output
                   + QStringList{QStringLiteral("--"), fileToWrite};
        },
        DestinationWriter::WriteOptions::editorSave());
    if (result.outcome.written()) {
        result.step = Step::Saved;
        result.writtenFile = result.outcome.writtenFile;
    } else if (result.outcome.cancelled) {
        result.step = Step::Cancelled;
    } else {
        result.step = Step::Failed;
    }
    return result;
}

void bringInLine(EditorRows& rows, const Result& result)
{
    if (!result.saved())
        return;
    for (const RowPass::Assigned& assigned : result.pass.assigned) {
        // A date written with the parts it kept shows them, unless typed in again meanwhile.
        if (assigned.row->Value == assigned.typed)
            assigned.row->Value = assigned.written;
        // This is set even when the value was typed over during the wait: if "A" was written and
        // the row now holds "B", the original becomes "A" and "B" still counts as an edit.
        assigned.row->OriginalValue = assigned.written;
        // The items as written, where a comma in one keeps the value from telling them.
        assigned.row->OriginalItems = ListItems::anyHoldsComma(assigned.items) ? assigned.items : QStringList();
    }
    if (result.pass.anyDeletion) {
        // Rows are matched by pointer, not by ID, so the match holds while removals shift the
        // indexes.
        QSet<const ExifDataNodes*> deleted;
        for (const ExifDataNodesPtr& row : result.pass.deleted)
            deleted.insert(row.get());
        rows.Nodes.removeIf([&](const ExifDataNodesPtr& row) { return deleted.contains(row.get()); });
        // An ID must equal its row's index: with row 1 of 0, 1, 2 gone, the old row 2 sits at
        // index 1 and takes that ID.
        rows.renumber();
        rows.setRemoveMode(false);
    }
    rows.isSaved = true;
    // The displayed rows are copies with the old values and IDs, so they are made anew last.
    rows.rebuildByGroupFilter();
}

void settleCache(EditorRows& rows, const Result& result, const QString& shownFile)
{
    if (!result.saved())
        return;
    const auto drop = [&rows](const QString& file) {
        rows.NodesCaches.removeIf([&](const Caches& entry) { return entry.FilePath == file; });
    };
    // Clearing comes before the store below, or the entry just stored would go with the rest.
    if (result.pass.anyDeletion)
        rows.clearCache();
    if (result.wroteCopy())
        drop(result.file);
    if (!rows.storeInCache(shownFile))
        drop(shownFile);
}

// Only a saved or failed result speaks here; write() has already told of a refusal or of nothing
// to save, and a cancelled save stays silent.
void report(const Result& result)
{
    if (result.step == Step::Saved) {
        tell(QStringLiteral("Succesfully saved"), result.outcome.warnings.join(QLatin1Char('\n')));
    } else if (result.step == Step::Failed) {
        // ExifTool names a refused value of a tag with a value list in its own terms.
        QList<ValueChoices::Offered> offered;
        for (const RowPass::Assigned& assigned : result.pass.assigned) {
            const ExifDataNodes& row = *assigned.row;
            if (!row.ComboBoxContent.isEmpty())
                offered.append({row.Group, row.Data, assigned.written, row.ComboBoxContent});
        }
        // The result is const, so the rewording is done on a copy. The single message needs it
        // only without report lines, the one case in which failureExplanation() uses it.
        WriteOutcome outcome = result.outcome;
        outcome.reportLines = ValueChoices::explained(outcome.reportLines, offered);
        if (outcome.reportLines.isEmpty())
            outcome.message = ValueChoices::explained(outcome.message, offered);
        tell(QStringLiteral("Metadata couldn't be saved."), failureExplanation(outcome));
    }
}

} // namespace EditorSave
