/*
 * Decides where a written file goes, what its backup and temporary file are called and which
 * output arguments ExifTool gets; it writes nothing itself. Temporary names are built by
 * temporaryOutputName and taken apart by temporaryOutputWriter and temporaryOutputKeys, so a
 * change to their form must be made in all three. All of them work on the name after formatFree.
 */
#include "batch/DestinationPlan.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace DestinationPlan {

QString startDestination(const SettingsSnapshot& settings, const QString& fileFolder,
                         const QString& storedTargetFolder)
{
    // With the switch on but no folder stored, the file's own folder is used.
    if (settings.SwitchSaveToTargetFolder && !storedTargetFolder.isEmpty())
        return storedTargetFolder;
    return fileFolder;
}

FolderDecision decideFolder(const SettingsSnapshot& settings, const QString& startDestination,
                            bool startDestinationWritable, bool fileIsTemporary,
                            const QString& folderChosenInBatch, const QString& fileFolder,
                            const QString& picturesFolder, bool fileWritable)
{
    FolderDecision decision;
    // A file that cannot be written rules out its own folder as the destination, but not another
    // one. cleanPath makes "/a/b/" and "/a/b" equal; it does not resolve symbolic links.
    const bool ownFolderRefused = !fileWritable && QDir::cleanPath(startDestination) == QDir::cleanPath(fileFolder);
    const bool mustAsk = !startDestinationWritable || ownFolderRefused || settings.SwitchAlwaysaskfordestinationfolder
                         || fileIsTemporary;
    if (!mustAsk) {
        decision.folder = startDestination;
        return decision;
    }
    // An earlier answer is used again even when the setting says to always ask, so the question
    // comes once per batch.
    if (!folderChosenInBatch.isEmpty()) {
        decision.folder = folderChosenInBatch;
        return decision;
    }
    decision.ask = true;
    decision.dialogStart = fileIsTemporary ? picturesFolder : fileFolder;
    return decision;
}

QString backupName(const QString& fileName, const QString& prefix, const QString& suffix)
{
    QString p = prefix;
    QString s = suffix;
    // A slash would move the backup into another folder.
    p.remove(QLatin1Char('/'));
    s.remove(QLatin1Char('/'));
    // With neither part the backup would bear the file's own name; "photo.jpg" becomes
    // "Original_photo.jpg".
    if (p.isEmpty() && s.isEmpty())
        p = QStringLiteral("Original_");
    // The suffix goes before the last dot only: "a.tar.gz" with suffix "_old" gives
    // "a.tar_old.gz".
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? fileName : fileName.left(dot);
    const QString extension = dot < 0 ? QString() : fileName.mid(dot + 1);
    return p + base + s + QLatin1Char('.') + extension;
}

bool hasCopyNumberCode(const QString& name)
{
    // Finds ExifTool's copy-number codes, such as "%c" or "%.2nc". An ordinary name can match as
    // well: "50%cut.jpg" holds "%c".
    static const QRegularExpression code(QStringLiteral("%[-+]?[0-9]*\\.?[0-9]*[lun]?[cC]"));
    return code.match(name).hasMatch();
}

bool hasFormatCode(const QString& path)
{
    static const QRegularExpression code(QStringLiteral("%[-+]?[0-9]*[.:]?[0-9]*[lu]?[dDfFeEtgso]"));
    return code.match(path).hasMatch() || hasCopyNumberCode(path);
}

namespace {

const QLatin1String kTemporaryEnd(".quorvel-tmp");

// ExifTool expands "%" codes in an output name, so each one becomes "_". Different names can end
// up equal: "a%b" and "a_b" both give "a_b".
QString formatFree(const QString& fileName)
{
    QString name = fileName;
    name.replace(QLatin1Char('%'), QLatin1Char('_'));
    return name;
}

} // namespace

// "a.jpg" with token "812-5" gives ".a.jpg.812-5" and the fixed ending. The leading dot also makes
// BatchPlan::expandItems pass over it when a folder is added.
QString temporaryOutputName(const QString& fileName, const QString& token)
{
    return QLatin1Char('.') + formatFree(fileName) + QLatin1Char('.') + token + kTemporaryEnd;
}

// Returns the number before the hyphen of the token, 812 for "812-5", or 0 for a name without a
// token. nullopt means the entry is no temporary output of this file.
std::optional<qint64> temporaryOutputWriter(const QString& entryName, const QString& fileName)
{
    const QString start = QLatin1Char('.') + formatFree(fileName);
    if (!entryName.startsWith(start) || !entryName.endsWith(kTemporaryEnd))
        return std::nullopt;
    const QString middle = entryName.mid(start.size(), entryName.size() - start.size() - kTemporaryEnd.size());
    if (middle.isEmpty())
        return 0;
    // The first digit cannot be 0, which keeps 0 free for the name without a token, and ten digits
    // always fit a qint64. "\z" is used because "$" would also accept a line break at the end.
    static const QRegularExpression token(QStringLiteral("^\\.([1-9][0-9]{0,9})-[0-9]{1,19}\\z"));
    const QRegularExpressionMatch m = token.match(middle);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toLongLong();
}

QString temporaryOutputKey(const QString& fileName)
{
    return formatFree(fileName);
}

QStringList temporaryOutputKeys(const QString& entryName)
{
    if (!entryName.startsWith(QLatin1Char('.')) || !entryName.endsWith(kTemporaryEnd))
        return {};
    const QString inner = entryName.mid(1, entryName.size() - 1 - kTemporaryEnd.size());
    if (inner.isEmpty())
        return {};
    // The entry alone cannot tell whether a token-like ending belongs to the file's name, so both
    // readings are returned: "a.jpg.812-5" gives itself and "a.jpg".
    QStringList keys{inner}; // the fixed name
    // A file's name may hold line breaks: "." stands for them too, and only the very end is the end.
    static const QRegularExpression token(QStringLiteral("^(.+)\\.[1-9][0-9]{0,9}-[0-9]{1,19}\\z"),
                                          QRegularExpression::DotMatchesEverythingOption);
    if (const QRegularExpressionMatch m = token.match(inner); m.hasMatch())
        keys.append(m.captured(1));
    return keys;
}

WritePlan planWrite(const SettingsSnapshot& settings, const QString& file, const QString& destination,
                    bool sameFolder, bool nameTaken, const QString& token, bool allOrNothing)
{
    WritePlan plan;
    const QFileInfo info(file);
    const QString name = info.fileName();
    if (sameFolder) {
        plan.inPlace = true;
        plan.writtenFile = file;
        if (settings.SwitchOptionsAllwaysBackup)
            plan.backupPath = QDir(info.absolutePath())
                                  .filePath(backupName(name, settings.SwitchOptionsBackupPrefix,
                                                       settings.SwitchOptionsBackupSuffix));
        // With "-o" ExifTool writes a new file and leaves the original as it was, so a failed run
        // does not damage it.
        if (allOrNothing) {
            plan.temporaryOutput = QDir(info.absolutePath()).filePath(temporaryOutputName(name, token));
            plan.outputArguments = {QStringLiteral("-o"), plan.temporaryOutput};
        } else {
            // Keeps ExifTool from leaving its own "_original" copy beside the file.
            plan.outputArguments = {QStringLiteral("-overwrite_original")};
        }
        return plan;
    }
    const QDir folder(destination);
    plan.writtenFile = folder.filePath(name);
    // ExifTool does not write over an existing file with "-o", so a taken name needs the temporary
    // one. writtenFile still gives the final path.
    if (allOrNothing || nameTaken || hasCopyNumberCode(name)) {
        plan.temporaryOutput = folder.filePath(temporaryOutputName(name, token));
        plan.outputArguments = {QStringLiteral("-o"), plan.temporaryOutput};
    } else {
        // Given a folder, ExifTool keeps the file's own name in it.
        plan.outputArguments = {QStringLiteral("-o"), destination};
    }
    return plan;
}

} // namespace DestinationPlan
