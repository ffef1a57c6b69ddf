#include "batch/TemporaryOutputs.h"

#include "batch/DestinationPlan.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSet>

#include <atomic>
#include <cerrno>
#include <csignal>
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
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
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

} // namespace TemporaryOutputs
