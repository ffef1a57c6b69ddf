/*
 * Carries out the four kinds of write for one file at a time. After its own checks a writer takes
 * the file's dates, builds its ExifTool arguments, calls startDestination and hands
 * DestinationWriter::write a function that completes the command. An empty argument list ends the
 * call before any write. The WriterBatch carries what must outlast one call: the folder asked for,
 * the metadata set and the flags that keep a message from being repeated for every file.
 */
#include "batch/BatchWriters.h"

#include "app/GlobalMethodes.h"
#include "batch/DestinationWriter.h"
#include "batch/ExifToolPathAlias.h"
#include "batch/IptcTextReading.h"
#include "batch/MainWindowOptions.h"
#include "batch/PreservedDates.h"
#include "batch/WriterArguments.h"
#include "batch/WriterBatch.h"
#include "batch/WriterHooks.h"
#include "platform/EventLoopYield.h"
#include "platform/ToolRunner.h"
#include "rules/IptcText.h"
#include "rules/ListItems.h"
#include "rules/TagAssignment.h"
#include "rules/UserMetadataLines.h"
#include "rules/tag_catalogue/TagCatalogue.h"

#include <QFileInfo>

namespace GlobalMethodes {

namespace {

// The hook may be empty; the message is then dropped and the writer goes on to return its outcome.
void show(const QString& message, const QString& explanation = QString())
{
    WriterHooks& hooks = WriterHooks::current();
    if (hooks.showMessage)
        hooks.showMessage(message, explanation);
}

// Leaves the status at WriteOutcome's default. Callers that mean an error set Failed on the result
// themselves.
WriteOutcome notWritten(const QString& file, const QString& note = QString())
{
    WriteOutcome outcome;
    outcome.file = file;
    outcome.message = note;
    return outcome;
}

// Qt leaves absoluteFilePath() undefined for an empty path, so an empty one is returned as it is
// and callers can still test for it.
QString absolute(const QString& path)
{
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

} // namespace

WriteOutcome CopyAll(WriterBatch& batch, const QString& sourceFile, const QString& targetFile)
{
    const QString source = absolute(sourceFile);
    const QString target = absolute(targetFile);
    // isFile() also turns away a folder and a path that no longer exists.
    if (source.isEmpty() || !QFileInfo(source).isFile()) {
        // The message appears once per batch, but each file's outcome still carries the text for
        // the report.
        if (!batch.noSourceShown) {
            batch.noSourceShown = true;
            show(QStringLiteral("No source file selected"));
        }
        return notWritten(target, QStringLiteral("No source file selected"));
    }
    // Taken before the write, which changes the file's modification time.
    const PreservedDates dates = PreservedDates::read(target);
    const QStringList groups = WriterArguments::copyGroups(MainWindowOptions::current());
    DestinationWriter::startDestination(target);
    if (groups.isEmpty())
        return notWritten(target);
    // Must live until write() returns, because the function passed to it holds a reference to this
    // alias and asks for its name.
    const ExifToolPathAlias sourceName(source);
    if (!sourceName.ok()) {
        WriteOutcome outcome = notWritten(target, QStringLiteral("ExifTool cannot read %1: its path holds a \"%\" format.").arg(source));
        outcome.status = WriteOutcome::Status::Failed;
        return outcome;
    }
    // The command is completed inside the call because the output arguments and the written path
    // come from DestinationWriter. The folder goes in by address, so one chosen for this file can
    // serve the following ones.
    return DestinationWriter::write(
        target, dates,
        [&](const QStringList& output, const QString& written) {
            return WriterArguments::copyCommand(output, sourceName.name(), groups, written);
        },
        {}, &batch.TargetFolderForAskingFolder);
}

WriteOutcome RemoveAll(WriterBatch& batch, const QString& fileItem)
{
    const QString file = absolute(fileItem);
    const PreservedDates dates = PreservedDates::read(file);
    const QStringList groups = WriterArguments::removeGroups(MainWindowOptions::current());
    DestinationWriter::startDestination(file);
    if (groups.isEmpty()) {
        show(QStringLiteral("First choose which metadata you want to remove."));
        return notWritten(file);
    }
    DestinationWriter::WriteOptions removal;
    removal.changeExpected = false; // a file without the chosen metadata is already as asked
    return DestinationWriter::write(
        file, dates,
        [&](const QStringList& output, const QString& written) {
            return WriterArguments::writeCommand(output, groups, written);
        },
        removal, &batch.TargetFolderForAskingFolder);
}

WriteOutcome ChangeAll(WriterBatch& batch, const QString& fileItem)
{
    const QString file = absolute(fileItem);
    const MainWindowOptions options = MainWindowOptions::current();
    // Bad input ends the call here, before the file's dates are read or a destination is started.
    switch (WriterArguments::checkChange(options)) {
    case WriterArguments::ChangeProblem::Date:
        show(QStringLiteral("Date formats needs to be YYYY:mm:dd HH:MM:SS or YYYY:mm:dd HH:MM:SS.ss"),
             QStringLiteral("Please make sure it has the correct format."));
        return notWritten(file);
    case WriterArguments::ChangeProblem::Latitude:
        show(QStringLiteral("GPS Latitude value is invalid."), QStringLiteral("Please make sure it has the correct value."));
        return notWritten(file);
    case WriterArguments::ChangeProblem::Longitude:
        show(QStringLiteral("GPS Longitude value is invalid."), QStringLiteral("Please make sure it has the correct value."));
        return notWritten(file);
    case WriterArguments::ChangeProblem::None:
        break;
    }
    const PreservedDates dates = PreservedDates::read(file);
    // The file's own creation or modification date is an input, so the list is built anew for each
    // file.
    const QStringList arguments = WriterArguments::changeArguments(options, dates.creationOrModification());
    DestinationWriter::startDestination(file);
    if (arguments.isEmpty()) {
        show(QStringLiteral("First choose which metadata to change."));
        return notWritten(file);
    }
    return DestinationWriter::write(
        file, dates,
        [&](const QStringList& output, const QString& written) {
            return WriterArguments::writeCommand(output, arguments, written);
        },
        {}, &batch.TargetFolderForAskingFolder);
}

// The IPTC tags of a set, with their values.
static QList<IptcText::Written> iptcWritten(const UserMetadataLines::Result& set)
{
    QList<IptcText::Written> written;
    for (const UserMetadataLines::Entry& entry : set.entries) {
        // Entries of other groups need no plan of their own; they reach the command through the
        // set's arguments.
        if (!IptcText::isIptcGroup(entry.group))
            continue;
        // A list's items as its assignments give them.
        const QStringList items = TagCatalogue::shared().holdsList(entry.group, entry.tagName)
                                      ? ListItems::meant(entry.value)
                                      : QStringList();
        // For a tag that holds no list the items stay empty and only the value counts.
        written.append({TagAssignment::exifToolName(entry.group, entry.tagName), entry.value, items});
    }
    return written;
}

WriteOutcome AddMetadataBatch(WriterBatch& batch, const QString& fileItem)
{
    const QString file = absolute(fileItem);
    // Without a path there is nothing to read dates from or to write, so this counts as a failure
    // and not as a file skipped.
    if (file.isEmpty()) {
        WriteOutcome outcome = notWritten(file, QStringLiteral("No file to write."));
        outcome.status = WriteOutcome::Status::Failed;
        return outcome;
    }
    const PreservedDates dates = PreservedDates::read(file);
    const UserMetadataLines::Result& set = batch.set(metadataXMLFileForAddMetadataBatch);
    // Held as a separate list because this file's IPTC arguments are put in front of it below,
    // while the set itself serves the next file unchanged.
    QStringList arguments = set.arguments();
    DestinationWriter::startDestination(file);
    // Tested before the empty list, so a set that is too large gets its own message. Both cases
    // share noEntriesShown: once either message has appeared, neither is shown again for this
    // batch.
    if (set.tooLarge) {
        if (!batch.noEntriesShown) {
            batch.noEntriesShown = true;
            show(UserMetadataLines::tooLargeMessage(),
                 UserMetadataLines::tooLargeExplanation(metadataXMLFileForAddMetadataBatch));
        }
        return notWritten(file, UserMetadataLines::tooLargeMessage());
    }
    if (arguments.isEmpty()) {
        if (!batch.noEntriesShown) {
            batch.noEntriesShown = true;
            show(QStringLiteral("The metadata file holds no tags to add."),
                 QStringLiteral("Choose a metadata file with \"Set Metadata File\"."));
        }
        // The texts of the rejected entries go along as warnings, so the report can tell why the
        // file gave no tags.
        WriteOutcome outcome = notWritten(file, QStringLiteral("The metadata file holds no tags to add."));
        outcome.warnings = set.rejectionTexts();
        return outcome;
    }
    // Planned per file, since the plan depends on the file as well as on the set. A refusal stops
    // the whole write, including the tags that are not IPTC.
    const IptcText::Plan iptc = IptcTextReading::plan(file, iptcWritten(set));
    if (!iptc.refusal.isEmpty()) {
        WriteOutcome outcome = notWritten(file, QStringLiteral("Nothing was written: %1.").arg(iptc.refusal));
        outcome.status = WriteOutcome::Status::Failed;
        outcome.warnings = set.rejectionTexts();
        return outcome;
    }
    // The order in the command is the list option, then the IPTC arguments, then the set's own.
    arguments = iptc.arguments + arguments;
    const bool itemsHoldCommas = iptc.itemsHoldCommas;
    WriteOutcome outcome = DestinationWriter::write(
        file, dates,
        [&](const QStringList& output, const QString& written) {
            return WriterArguments::writeCommand(output, TagAssignment::listItemsOption(itemsHoldCommas) + arguments,
                                                 written);
        },
        {}, &batch.TargetFolderForAskingFolder);
    // Rejected entries come first, followed by the warnings of the write itself.
    outcome.warnings = set.rejectionTexts() + outcome.warnings;
    return outcome;
}

// Runs ExifTool in the blocking manner, then gives the event loop a short turn before the text is
// returned.
QString GetSourceInfo(const QString& file)
{
    const ProcessResult result =
        ToolRunner::exifTool(WriterArguments::listingCommand(absolute(file)), ToolRunner::Manner::Blocking);
    EventLoopYield::yieldFor(5);
    return result.outputText();
}

} // namespace GlobalMethodes
