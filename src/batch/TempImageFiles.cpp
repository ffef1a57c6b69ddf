#include "batch/TempImageFiles.h"

#include "platform/KnownFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sys/stat.h>
#include <unistd.h>

namespace GlobalMethodes {

namespace {

// Keyed by the path as it lies in the temporary folder (the folder canonical, the name as is,
// so a link placed there is matched by its own name, not by what it points at).
QSet<QString>& importedFiles()
{
    static QSet<QString> files;
    return files;
}

QString keyFor(const QString& file)
{
    const QFileInfo info(file);
    return KnownFolders::canonical(info.absolutePath()) + QLatin1Char('/') + info.fileName();
}

} // namespace

void noteTemporaryImageFile(const QString& file)
{
    if (!file.isEmpty() && KnownFolders::liesDirectlyInPrivateTemporary(file))
        importedFiles().insert(keyFor(file));
}

void DeleteTempImageFile(const QString& file)
{
    if (file.isEmpty() || !KnownFolders::liesDirectlyInPrivateTemporary(file))
        return;
    const QString key = keyFor(file);
    if (!importedFiles().contains(key))
        return;
    struct stat st {};
    const QByteArray path = QFile::encodeName(key);
    if (::lstat(path.constData(), &st) != 0 || S_ISDIR(st.st_mode))
        return;
    ::unlink(path.constData());
    importedFiles().remove(key);
}

void DeleteAllTempImageFiles(const QStringList& files)
{
    for (const QString& file : files)
        DeleteTempImageFile(file);
}

} // namespace GlobalMethodes
