/*
 * Resolves the user's standard folders, prepares a private temporary folder and compares paths in
 * canonical form. privateTemporary() creates the folder if needed and checks it again at each
 * call; the other functions concerned with temporary files rely on its verdict. Path comparisons
 * go through canonical(), which resolves links, so two spellings of one existing file compare
 * equal. A replaceable cache root is shared behind a mutex.
 */
#include "platform/KnownFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString firstLocation(QStandardPaths::StandardLocation location, const QString& fallback)
{
    const QString path = QStandardPaths::writableLocation(location);
    return path.isEmpty() ? fallback : path;
}

// Built at first use, so it is ready even for a call made while other static objects are still
// being set up.
QMutex& cacheRootMutex()
{
    static QMutex m;
    return m;
}

QString& cacheRootOverride()
{
    static QString root;
    return root;
}

} // namespace

namespace KnownFolders {

QString bundleIdentifier()
{
    return QStringLiteral("com.brenmoor.quorvel");
}

QString home()
{
    return QDir::homePath();
}

QString preferences()
{
    return firstLocation(QStandardPaths::GenericConfigLocation, home() + QStringLiteral("/.config"));
}

QString applicationSupport()
{
    return firstLocation(QStandardPaths::GenericDataLocation, home() + QStringLiteral("/.local/share"));
}

QString pictures()
{
    return firstLocation(QStandardPaths::PicturesLocation, home() + QStringLiteral("/Pictures"));
}

QString desktop()
{
    return firstLocation(QStandardPaths::DesktopLocation, home() + QStringLiteral("/Desktop"));
}

void setCacheRootForTesting(const QString& root)
{
    QMutexLocker lock(&cacheRootMutex());
    cacheRootOverride() = root;
}

TemporaryFolder privateTemporary()
{
    QString root;
    {
        // The root is copied out under the lock, so the file system work below runs without
        // holding it.
        QMutexLocker lock(&cacheRootMutex());
        root = cacheRootOverride();
    }
    if (root.isEmpty())
        root = firstLocation(QStandardPaths::GenericCacheLocation, home() + QStringLiteral("/.cache"));

    TemporaryFolder result;
    const QString appDir = QDir(root).filePath(bundleIdentifier());
    const QString tmpDir = QDir(appDir).filePath(QStringLiteral("tmp"));
    if (!QDir().mkpath(appDir)) {
        result.error = QStringLiteral("The temporary folder could not be created.\n\n%1").arg(appDir);
        return result;
    }
    const QByteArray native = QFile::encodeName(tmpDir);
    // mkdir gives the folder its narrow rights from the moment it exists, which mkpath with a
    // later chmod would not. An existing entry is no error yet; the checks below decide whether it
    // may be used.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        result.error = QStringLiteral("The temporary folder could not be created.\n\n%1").arg(tmpDir);
        return result;
    }
    struct stat st {};
    // lstat does not follow links, so a symbolic link at this name is refused even when it leads
    // to a folder.
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        result.error = QStringLiteral("The temporary folder is not a folder.\n\n%1").arg(tmpDir);
        return result;
    }
    // 077 covers the rights of group and others: 0700 passes, while 0750 leaves 050 and is
    // refused.
    if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        result.error = QStringLiteral("The temporary folder is not private.\n\n%1 belongs to another user or can be "
                                      "read by others; Quorvel does not use it. Remove it and try again.")
                           .arg(tmpDir);
        return result;
    }
    // Links higher up in the path are resolved here, so that the result can be compared as text
    // with other canonical paths.
    result.path = QFileInfo(tmpDir).canonicalFilePath();
    return result;
}

QString privateTemporaryPath()
{
    const TemporaryFolder folder = privateTemporary();
    if (folder.path.isEmpty()) {
        static bool warned = false;
        if (!warned) {
            warned = true;
            qWarning("%s", qPrintable(folder.error));
        }
    }
    return folder.path;
}

QString canonical(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    const QString canon = info.canonicalFilePath();
    if (!canon.isEmpty())
        return canon;
    // A missing file: canonicalise the folder that exists and keep the name as given.
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    // If /a/link leads to /b, a missing /a/link/new.jpg becomes /b/new.jpg.
    if (!parent.isEmpty())
        return QDir(parent).filePath(info.fileName());
    // The parent is missing too: dots are tidied away, but links further up stay unresolved.
    return QDir::cleanPath(info.absoluteFilePath());
}

bool samePath(const QString& a, const QString& b)
{
    // An empty path equals nothing, not even another empty one.
    if (a.isEmpty() || b.isEmpty())
        return false;
    return canonical(a) == canonical(b);
}

bool isInside(const QString& path, const QString& folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    return isInsideCanonical(canonical(path), canonical(folder));
}

bool isInsideCanonical(const QString& canonicalPath, const QString& canonicalFolder)
{
    if (canonicalPath.isEmpty() || canonicalFolder.isEmpty())
        return false;
    if (canonicalPath == canonicalFolder)
        return true;
    const qsizetype n = canonicalFolder.size();
    // "/" is the one folder whose canonical path ends in a separator.
    if (canonicalFolder.endsWith(QLatin1Char('/')))
        return canonicalPath.startsWith(canonicalFolder);
    // The character after the prefix must be a separator: /data/pics/a.jpg lies in /data/pics, but
    // /data/pics2 does not, although it starts with the same text.
    return canonicalPath.size() > n && canonicalPath.startsWith(canonicalFolder) && canonicalPath.at(n) == u'/';
}

bool liesDirectlyInPrivateTemporary(const QString& filePath)
{
    if (filePath.isEmpty())
        return false;
    const TemporaryFolder folder = privateTemporary();
    if (folder.path.isEmpty())
        return false;
    // A link is judged by its target, so one inside the temporary folder that points elsewhere
    // does not count. A file that does not exist yet is still judged by its parent folder.
    const QFileInfo info(canonical(filePath));
    return QFileInfo(info.absolutePath()).canonicalFilePath() == folder.path;
}

} // namespace KnownFolders
