/*
 * Keeps one integer in a small text file whose path is rebuilt at each call from the data folder,
 * the bundle identifier and the executable's base name. The three operations share filePath, and
 * an empty path means there is no store: read gives 1, write fails and remove reports success.
 */
#include "update/SkipCounter.h"

#include "platform/SafeFileWrite.h"
#include "platform/KnownFolders.h"
#include "rules/NumberText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>

namespace SkipCounter {

namespace {

// The count is a handful of digits; anything longer is not ours.
constexpr qint64 kMostBytes = 64;

QString folder()
{
    const QString data = KnownFolders::applicationSupport();
    if (data.isEmpty())
        return QString();
    return QDir(data).filePath(KnownFolders::bundleIdentifier());
}

} // namespace

QString filePath()
{
    const QString base = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QString dir = folder();
    if (dir.isEmpty() || base.isEmpty())
        return QString();
    return QDir(dir).filePath(base + QStringLiteral("Sparkle.txt"));
}

int read()
{
    const QString path = filePath();
    const QFileInfo info(path);
    if (path.isEmpty() || info.isSymLink() || !info.isFile())
        return 1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QString text = QString::fromUtf8(file.read(kMostBytes)).trimmed();
    const double value = std::trunc(NumberText::leadingNumber(text));
    // NaN and infinity have no integer form and are treated like a missing count.
    if (!std::isfinite(value))
        return 1;
    // Clamped while still a double, because converting an out-of-range double to int is undefined:
    // 3000000000 becomes 2147483647.
    return static_cast<int>(qBound<double>(std::numeric_limits<int>::min(), value, std::numeric_limits<int>::max()));
}

bool write(int count, QString* error)
{
    const QString path = filePath();
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (error)
            *error = QStringLiteral("The application's data folder cannot be made");
        return false;
    }
    return SafeFileWrite::replaceFile(path, QByteArray::number(count), error);
}

bool remove()
{
    const QString path = filePath();
    if (path.isEmpty())
        return true;
    const QFileInfo info(path);
    // exists() follows a link and is false for a dangling one, so isSymLink is asked too and the
    // link itself is deleted.
    if (!info.exists() && !info.isSymLink())
        return true;
    return QFile::remove(path);
}

} // namespace SkipCounter
