#include "batch/DestinationWriter.h"

#include "app/GlobalMethodes.h"
#include "app/Settings.h"
#include "batch/DestinationPlan.h"
#include "batch/ExifToolPathAlias.h"
#include "batch/ExifToolRun.h"
#include "batch/ReplacedFileBackup.h"
#include "batch/SizeText.h"
#include "batch/TemporaryOutputs.h"
#include "batch/WriterHooks.h"
#include "batch/WrittenTagCheck.h"
#include "platform/FileMode.h"
#include "platform/KnownFolders.h"
#include "platform/ToolRunner.h"
#include "rules/ExifToolOutcome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace DestinationWriter {

namespace {

bool isWritableFolder(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

bool itemExists(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// Two names of one folder (a bind mount, a file system that ignores letter case) can have
// different canonical paths; writing "into another folder" there would replace the file itself
// without its backup.
bool sameDirectory(const QString& a, const QString& b)
{
    struct stat sa {};
    struct stat sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
           && S_ISDIR(sa.st_mode) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The batch's look at the desktop's folders, while a BatchFolders lives.
struct FolderFacts
{
    QString temporary; // canonical; empty when unusable
    QString pictures;
    QHash<QString, QString> canonicalFolders; // folders that exist, by the path asked for
};
std::unique_ptr<FolderFacts>& batchFacts()
{
    static std::unique_ptr<FolderFacts> facts;
    return facts;
}

QString temporaryFolder()
{
    return batchFacts() ? batchFacts()->temporary : KnownFolders::privateTemporaryPath();
}

QString picturesFolder()
{
    return batchFacts() ? batchFacts()->pictures : KnownFolders::pictures();
}

QString canonicalFolder(const QString& folder)
{
    FolderFacts* facts = batchFacts().get();
    if (!facts)
        return KnownFolders::canonical(folder);
    if (const auto known = facts->canonicalFolders.constFind(folder); known != facts->canonicalFolders.constEnd())
        return *known;
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // A folder that is missing now may be made before the next file: it is looked at again.
    if (canonical.isEmpty())
        return KnownFolders::canonical(folder);
    facts->canonicalFolders.insert(folder, canonical);
    return canonical;
}

// canonicalFile: the canonical path of the file (its folder's canonical path and its name).
bool isTemporary(const QString& canonicalFile)
{
    const QString temporary = temporaryFolder();
    return !temporary.isEmpty() && KnownFolders::isInsideCanonical(canonicalFile, temporary);
}

// ExifTool says only that it could not create or write its output, never why. A disk with less
// room left than the file takes is the likely why, and one the user can mend: it is named.
QString missingRoom(const ExifToolOutcome& tool, const QString& folder, qint64 fileSize)
{
    const bool writeFailed = std::any_of(tool.errors.begin(), tool.errors.end(), [](const QString& line) {
        return line.contains(QLatin1String("Error writing")) || line.contains(QLatin1String("Error creating"));
    });
    struct statvfs disk {};
    if (!writeFailed || ::statvfs(QFile::encodeName(folder).constData(), &disk) != 0)
        return {};
    const quint64 free = quint64(disk.f_bavail) * disk.f_frsize;
    if (free >= quint64(fileSize))
        return {};
    return QStringLiteral("%1: %2 free in %3, the file takes %4.")
        .arg(QString::fromLocal8Bit(std::strerror(ENOSPC)), GlobalMethodes::ConvertToMB(free), folder,
             GlobalMethodes::ConvertToMB(quint64(fileSize)));
}

bool unchangedSince(const QString& file, const PreservedDates& dates)
{
    struct stat st {};
    if (!dates.valid || ::stat(QFile::encodeName(file).constData(), &st) != 0)
        return false;
    return st.st_mtim.tv_sec == dates.modified.tv_sec && st.st_mtim.tv_nsec == dates.modified.tv_nsec;
}

// What tells one version of a file from the next: a write that replaces it (ours or another
// save's) gives it a new inode, one that rewrites it in place new times.
struct FileIdentity
{
    bool valid = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileIdentity of(const QString& file)
    {
        FileIdentity id;
        struct stat st {};
        if (::stat(QFile::encodeName(file).constData(), &st) != 0)
            return id;
        id = {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
        return id;
    }

    bool sameAs(const FileIdentity& o) const
    {
        return valid && o.valid && device == o.device && inode == o.inode && size == o.size
               && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec
               && changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

QString systemReason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

WriteOutcome failure(const QString& file, const QString& message)
{
    WriteOutcome outcome;
    outcome.file = file;
    outcome.status = WriteOutcome::Status::Failed;
    outcome.message = message;
    return outcome;
}

bool insidePhotosLibrary(const QString& folder)
{
    return folder.contains(QLatin1String("Pictures/Photos Library"), Qt::CaseInsensitive);
}

QString applicationPicturesFolder()
{
    QString folder = GlobalMethodes::AppIDFolder;
    if (folder.isEmpty())
        folder = QDir(picturesFolder()).filePath(KnownFolders::bundleIdentifier());
    QDir().mkpath(folder);
    return folder;
}

} // namespace

BatchFolders::BatchFolders()
{
    if (batchFacts())
        return;
    auto facts = std::make_unique<FolderFacts>();
    facts->temporary = KnownFolders::privateTemporaryPath();
    facts->pictures = KnownFolders::pictures();
    batchFacts() = std::move(facts);
    m_owner = true;
    ReplacedFileBackup::beginBatch();
    TemporaryOutputs::beginBatch();
}

BatchFolders::~BatchFolders()
{
    if (!m_owner)
        return;
    TemporaryOutputs::endBatch();
    ReplacedFileBackup::endBatch();
    batchFacts().reset();
}

WriteOptions WriteOptions::editorSave()
{
    WriteOptions options;
    options.folderPrompt = QStringLiteral("Select the folder you want to save the image to");
    options.redirectPhotosLibrary = true;
    options.allOrNothing = true;
    options.revealOnSetting = true;
    return options;
}

QString photosLibraryMessage()
{
    return QStringLiteral("No permission to write files in the Picture/Photos Library.");
}

QString photosLibraryExplanation()
{
    return QStringLiteral("The file will be written in the /Pictures/com.brenmoor.quorvel/ folder.");
}

FileToWrite fileToWrite(const QString& file)
{
    FileToWrite target;
    const QByteArray native = QFile::encodeName(file);
    struct stat link {};
    if (::lstat(native.constData(), &link) != 0) {
        target.problem = errno == ENOENT ? QStringLiteral("The file is gone.") : systemReason(errno) + QLatin1Char('.');
        return target;
    }
    QString path = file;
    if (S_ISLNK(link.st_mode)) {
        path = QFileInfo(file).canonicalFilePath();
        if (path.isEmpty()) {
            target.problem = QStringLiteral("The link points to %1, which does not exist.")
                                 .arg(QFileInfo(file).symLinkTarget());
            return target;
        }
    }
    const QByteArray resolved = QFile::encodeName(path);
    struct stat st {};
    if (::stat(resolved.constData(), &st) != 0) {
        target.problem = errno == ENOENT ? QStringLiteral("The file is gone.") : systemReason(errno) + QLatin1Char('.');
        return target;
    }
    if (!S_ISREG(st.st_mode)) {
        target.problem = S_ISDIR(st.st_mode) ? QStringLiteral("It is a folder now, not a file.")
                                              : QStringLiteral("It is not a regular file.");
        return target;
    }
    if (::access(resolved.constData(), R_OK) != 0) {
        target.problem = systemReason(errno) + QStringLiteral(": the file cannot be read.");
        return target;
    }
    target.path = path;
    target.writable = ::access(resolved.constData(), W_OK) == 0;
    return target;
}

QString startDestination(const QString& file)
{
    const SettingsSnapshot settings = Settings::current();
    GlobalMethodes::targetFolder = DestinationPlan::startDestination(settings, QFileInfo(file).absolutePath(),
                                                                     GlobalMethodes::SettargetFolder);
    return GlobalMethodes::targetFolder;
}

WriteOutcome write(const QString& batchFile, const PreservedDates& dates, const Command& command,
                   const WriteOptions& options, QString* askedFolder)
{
    const SettingsSnapshot settings = Settings::current();
    WriterHooks& hooks = WriterHooks::current();
    const FileToWrite target = fileToWrite(batchFile);
    if (target.path.isEmpty())
        return failure(batchFile, target.problem);
    const QString& file = target.path;
    const QFileInfo fileInfo(file);
    const QString fileFolder = fileInfo.absolutePath();
    // target.path has its links resolved, so the folder's canonical path names the file too.
    const QString canonicalFileFolder = canonicalFolder(fileFolder);
    const QString start = startDestination(file);

    const DestinationPlan::FolderDecision decision = DestinationPlan::decideFolder(
        settings, start, isWritableFolder(start),
        isTemporary(QDir(canonicalFileFolder).filePath(fileInfo.fileName())),
        askedFolder ? *askedFolder : QString(), fileFolder, picturesFolder(), target.writable);
    QString folder = decision.folder;
    if (decision.ask) {
        if (!options.folderPrompt.isEmpty())
            folder = hooks.chooseFolderWithPrompt ? hooks.chooseFolderWithPrompt(decision.dialogStart, options.folderPrompt)
                                                  : QString();
        else
            folder = hooks.chooseFolder ? hooks.chooseFolder(decision.dialogStart) : QString();
        if (folder.isEmpty()) {
            WriteOutcome skipped;
            skipped.file = batchFile;
            skipped.status = WriteOutcome::Status::Skipped;
            skipped.cancelled = true;
            skipped.message = QStringLiteral("no destination chosen");
            return skipped;
        }
        if (askedFolder)
            *askedFolder = folder;
    }
    if (options.redirectPhotosLibrary && insidePhotosLibrary(folder)) {
        if (hooks.showMessage)
            hooks.showMessage(photosLibraryMessage(), photosLibraryExplanation());
        folder = applicationPicturesFolder();
    }
    GlobalMethodes::targetFolder = folder;

    const QString destination = canonicalFolder(folder);
    const bool sameFolder = destination == canonicalFileFolder || sameDirectory(destination, fileFolder);
    // The folder answered for the file's own folder: its rights would let ExifTool replace the
    // file, the file's own say it must stay.
    if (sameFolder && !target.writable)
        return failure(batchFile, QStringLiteral("Permission denied: you may not change this file, so it was left as "
                                                 "it is. Choose another folder for the result."));
    // ExifTool takes an "-o" name that is not an existing folder for a file name to create.
    if (!sameFolder && !QFileInfo(destination).isDir())
        return failure(batchFile, QStringLiteral("The folder %1 does not exist.").arg(destination));
    const QString name = fileInfo.fileName();
    const QString existing = QDir(destination).filePath(name);
    const bool nameTaken = !sameFolder && itemExists(existing);
    if (nameTaken && QFileInfo(existing).isFile() && ::access(QFile::encodeName(existing).constData(), W_OK) != 0)
        return failure(batchFile, QStringLiteral("Permission denied: %1 in %2 may not be replaced.").arg(name, destination));
    const DestinationPlan::WritePlan plan = DestinationPlan::planWrite(
        settings, file, destination, sameFolder, nameTaken, TemporaryOutputs::newToken(), options.allOrNothing);
    const QString outputFolder = plan.inPlace ? fileFolder : destination;
    QStringList outputArguments = plan.outputArguments;
    std::unique_ptr<ExifToolPathAlias> folderAlias;
    if ((!plan.inPlace || !plan.temporaryOutput.isEmpty()) && DestinationPlan::hasFormatCode(outputFolder)) {
        folderAlias = std::make_unique<ExifToolPathAlias>(outputFolder);
        if (!folderAlias->ok())
            return failure(batchFile, QStringLiteral("ExifTool cannot write into %1: its path holds a \"%\" format.")
                                     .arg(outputFolder));
        const QString alias = folderAlias->name();
        outputArguments = {QStringLiteral("-o"), plan.temporaryOutput.isEmpty()
                                                     ? alias
                                                     : QDir(alias).filePath(QFileInfo(plan.temporaryOutput).fileName())};
    }

    std::optional<ReplacedFileBackup> backup;
    if (!plan.backupPath.isEmpty()) {
        QString why;
        backup = ReplacedFileBackup::make(file, plan.backupPath, &why);
        if (backup->result() == BackupResult::Failed) {
            // The file itself is the likelier cause (gone, replaced, unreadable meanwhile).
            const FileToWrite now = fileToWrite(file);
            if (!now.problem.isEmpty())
                return failure(batchFile, now.problem);
            return failure(batchFile, QStringLiteral("The backup copy %1 could not be made (%2), so the file was left "
                                                     "as it is.")
                                          .arg(QFileInfo(plan.backupPath).fileName(),
                                               why.isEmpty() ? QStringLiteral("unknown reason") : why));
        }
    }
    // Every way out from here leaves the backup as a file of its own (or gone with a write that
    // did not happen).
    const auto settled = [&backup](const WriteOutcome& outcome) {
        if (backup)
            backup->settle();
        return outcome;
    };
    std::optional<TemporaryOutputs::InProgress> writing;
    if (!plan.temporaryOutput.isEmpty()) {
        writing.emplace(plan.temporaryOutput);
        // What an interrupted write of this file left is of no use to anyone now.
        TemporaryOutputs::removeStale(QFileInfo(plan.temporaryOutput).absolutePath(), name);
        // Nothing else should have this write's own name; ExifTool would refuse it, and a folder
        // would take the output inside it.
        if (itemExists(plan.temporaryOutput)) {
            if (backup)
                backup->discard();
            return failure(batchFile, QStringLiteral("%1 is in the way of the new file, so the file was left as it is.")
                                          .arg(plan.temporaryOutput));
        }
    }

    // Another save of the file (from a second window) may run and finish while this one waits.
    const FileIdentity before = FileIdentity::of(file);
    // What the file is now, before ExifTool replaces it in place.
    const FileMode mode = plan.inPlace ? FileMode::of(file) : FileMode();
    const QStringList arguments = command(outputArguments, file);
    const ProcessResult run = ToolRunner::exifTool(arguments, ToolRunner::Manner::Yielding);
    ExifToolOutcome tool = ExifToolRun::outcomeOf(run);
    if (options.allOrNothing)
        tool = tool.strictly();
    if (options.changeExpected)
        tool = tool.requiringChange(arguments, file);
    // What ExifTool wrote, before it takes the file's place: all or nothing holds for the tags
    // it leaves out without a warning too.
    // A result that cannot be read back is not known to hold them, so it is not kept either.
    bool tagsLeftOut = false;
    if (options.allOrNothing && !tool.failed) {
        const QString result = !plan.temporaryOutput.isEmpty() ? plan.temporaryOutput : plan.writtenFile;
        const QStringList set = ExifToolOutcome::setTags(arguments);
        const WrittenTagCheck::Reading back = WrittenTagCheck::read(set, result);
        if (!back.read) {
            tagsLeftOut = true;
            tool.failed = true;
            tool.message = QStringLiteral("Nothing was written: the new file could not be read back to make sure it "
                                          "holds %1.\n%2")
                               .arg(set.join(QStringLiteral(", ")), back.problem);
        } else if (!back.missing.isEmpty()) {
            tagsLeftOut = true;
            tool.failed = true;
            tool.message = ExifToolOutcome::leftOutMessage(back.missing, file);
        }
    }

    WriteOutcome outcome;
    outcome.file = batchFile;
    outcome.toolRan = run.started;
    outcome.warnings = tool.warnings;
    outcome.reportLines = tool.reportLines();
    if (tool.failed) {
        if (!plan.temporaryOutput.isEmpty())
            QFile::remove(plan.temporaryOutput);
        // ExifTool copied the file as it was to a name that was free: no result to keep.
        else if (!plan.inPlace && !nameTaken && (tool.changedNothing || tagsLeftOut))
            QFile::remove(plan.writtenFile);
        // A backup this write made is only clutter while the file is as it was; should ExifTool
        // have rewritten it after all, the backup stays.
        if (backup && unchangedSince(file, dates))
            backup->discard();
        outcome.status = WriteOutcome::Status::Failed;
        outcome.message = tool.message;
        if (const QString room = missingRoom(tool, outputFolder, fileInfo.size()); !room.isEmpty())
            outcome.message += QLatin1Char('\n') + room;
        return settled(outcome);
    }
    // Our result holds the file as it was when ExifTool read it; put in place now, it would
    // undo what the other save wrote since, which then was reported saved.
    if (plan.inPlace && !plan.temporaryOutput.isEmpty() && !before.sameAs(FileIdentity::of(file))) {
        QFile::remove(plan.temporaryOutput);
        outcome.status = WriteOutcome::Status::Failed;
        outcome.message = QStringLiteral("%1 was changed by another save while this one ran, so this save wrote "
                                         "nothing. Save again to write these changes onto it.")
                              .arg(name);
        return settled(outcome);
    }
    if (!plan.temporaryOutput.isEmpty()) {
        // The new file is ExifTool's; in place it takes over the mode and owner the file had.
        if (plan.inPlace && itemExists(plan.temporaryOutput))
            mode.applyTo(plan.temporaryOutput);
        // rename() replaces the old item in one step; until then the old file stays whole.
        if (!itemExists(plan.temporaryOutput)
            || std::rename(QFile::encodeName(plan.temporaryOutput).constData(),
                           QFile::encodeName(plan.writtenFile).constData())
                   != 0) {
            QFile::remove(plan.temporaryOutput);
            outcome.status = WriteOutcome::Status::Failed;
            outcome.message = QStringLiteral("%1 in %2 could not be replaced.").arg(name, destination);
            return settled(outcome);
        }
    }
    // ExifTool's own replacement keeps the permission bits but drops the set-id ones.
    if (plan.inPlace && plan.temporaryOutput.isEmpty())
        mode.applyTo(plan.writtenFile);
    outcome.status = WriteOutcome::Status::Written;
    outcome.writtenFile = plan.writtenFile;
    if (settings.SwitchPreserveDates)
        dates.restoreOn(plan.writtenFile);
    if (settings.SwitchShowInFinder && (GlobalMethodes::ShowInFinderWhenFinished || options.revealOnSetting)
        && hooks.reveal)
        hooks.reveal(plan.writtenFile);
    return settled(outcome);
}

} // namespace DestinationWriter
