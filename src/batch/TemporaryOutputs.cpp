#include "batch/TemporaryOutputs.h"

#include "batch/DestinationPlan.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace TemporaryOutputs {

namespace {

QMutex& guard()
{
    static QMutex mutex;
    return mutex;
}

QSet<QString>& beingWritten()
{
    static QSet<QString> paths;
    return paths;
}

bool heldHere(const QString& path)
{
    QMutexLocker lock(&guard());
    return beingWritten().contains(QDir::cleanPath(path));
}

// A batch's listing of a folder: its entries that may be hidden outputs, by the key of each file
// they may belong to (DestinationPlan::temporaryOutputKeys).
using Listing = QHash<QString, QStringList>;

// The listings of the folders written in during a batch, by folder; null outside one.
std::unique_ptr<QHash<QString, Listing>>& batchListings()
{
    static std::unique_ptr<QHash<QString, Listing>> listings;
    return listings;
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
}

// The entries of folder that removeStale has to judge for fileName.
QStringList entriesToJudge(const QString& folder, const QString& fileName)
{
    {
        QMutexLocker lock(&guard());
        if (!batchListings())
            return entriesOf(folder);
        const auto known = batchListings()->constFind(QDir::cleanPath(folder));
        if (known != batchListings()->constEnd())
            return known->value(DestinationPlan::temporaryOutputKey(fileName));
    }
    Listing listing;
    for (const QString& entry : entriesOf(folder))
        for (const QString& key : DestinationPlan::temporaryOutputKeys(entry))
            listing[key].append(entry);
    const QStringList entries = listing.value(DestinationPlan::temporaryOutputKey(fileName));
    QMutexLocker lock(&guard());
    if (batchListings())
        batchListings()->insert(QDir::cleanPath(folder), std::move(listing));
    return entries;
}

// A process we may not signal (another user's) still runs; only "no such process" ends it.
bool processRuns(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH);
}

} // namespace

QString newToken()
{
    static std::atomic<quint64> next{1};
    return QString::number(::getpid()) + QLatin1Char('-') + QString::number(next.fetch_add(1));
}

InProgress::InProgress(const QString& path) : m_path(QDir::cleanPath(path))
{
    QMutexLocker lock(&guard());
    beingWritten().insert(m_path);
}

InProgress::~InProgress()
{
    QMutexLocker lock(&guard());
    beingWritten().remove(m_path);
}

QStringList removeStale(const QString& folder, const QString& fileName)
{
    QStringList removed;
    const QDir dir(folder);
    for (const QString& entry : entriesToJudge(folder, fileName)) {
        const std::optional<qint64> writer = DestinationPlan::temporaryOutputWriter(entry, fileName);
        if (!writer)
            continue;
        const QString path = dir.filePath(entry);
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        const bool ours = *writer == ::getpid();
        if (ours ? heldHere(path) : processRuns(*writer))
            continue;
        if (::unlink(QFile::encodeName(path).constData()) == 0)
            removed.append(entry);
    }
    return removed;
}

void beginBatch()
{
    QMutexLocker lock(&guard());
    batchListings() = std::make_unique<QHash<QString, Listing>>();
}

void endBatch()
{
    QMutexLocker lock(&guard());
    batchListings().reset();
}

} // namespace TemporaryOutputs
