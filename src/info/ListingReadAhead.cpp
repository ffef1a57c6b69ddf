#include "info/ListingReadAhead.h"

#include "platform/ExifToolPool.h"
#include "platform/ProcessStop.h"
#include "platform/ToolLocator.h"

#include <QEventLoop>
#include <QFile>
#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <sys/stat.h>

namespace {

// Threads of their own, never the shared pool's, which Qt's painting and the windows' pictures
// wait for; never deleted, so a reading stuck at quit holds nothing up. ExifTool's half has one
// thread: the windows have one ExifTool. MediaInfo, a process per file that spends most of its
// time starting, gets two, so that it keeps pace with ExifTool.
QThreadPool& lane(int threads)
{
    auto* pool = new QThreadPool;
    pool->setMaxThreadCount(threads);
    pool->setExpiryTimeout(-1);
    return *pool;
}

QThreadPool& exifToolLane()
{
    static QThreadPool& pool = lane(1);
    return pool;
}

QThreadPool& mediaInfoLane()
{
    static QThreadPool& pool = lane(2);
    return pool;
}

// Serves the event loop until the future is done, woken by its end.
template <typename T> void waitServing(const QFuture<T>& future)
{
    if (future.isFinished())
        return;
    QEventLoop loop;
    QFutureWatcher<T> watcher;
    QObject::connect(&watcher, &QFutureWatcher<T>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished())
        loop.exec(QEventLoop::AllEvents);
}

} // namespace

ListingReadAhead::Stamp ListingReadAhead::Stamp::of(const QString& path)
{
    Stamp stamp;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return stamp;
}

ListingReadAhead::ListingReadAhead(const QStringList& files, bool mediaInfo, int ahead)
    : m_files(files)
    , m_ahead(qMax(0, ahead))
    , m_exifTool(!ToolLocator::path(Tool::ExifTool).isEmpty())
    , m_mediaInfo(mediaInfo && !ToolLocator::path(Tool::MediaInfo).isEmpty())
    , m_stop(std::make_shared<ProcessStop>())
{
    if (m_exifTool)
        startUpTo(m_ahead);
}

ListingReadAhead::~ListingReadAhead()
{
    m_stop->stop();
    for (Entry& entry : m_entries)
        leaveOut(entry);
    waitForReadings();
}

void ListingReadAhead::waitForReadings()
{
    for (Entry& entry : m_entries) {
        entry.exifTool.waitForFinished();
        if (entry.mediaInfo)
            entry.mediaInfo->waitForFinished();
    }
}

void ListingReadAhead::leaveOut(Entry& entry)
{
    entry.leftOut->store(true);
}

void ListingReadAhead::startUpTo(qsizetype index)
{
    using namespace ListingReader;
    for (; m_next < m_files.size() && m_next <= index; ++m_next) {
        Entry entry;
        entry.path = m_files.at(m_next);
        entry.leftOut = std::make_shared<std::atomic<bool>>(false);
        const QString path = entry.path;
        const std::shared_ptr<ProcessStop> stop = m_stop;
        const std::shared_ptr<std::atomic<bool>> leftOut = entry.leftOut;
        entry.exifTool = QtConcurrent::run(&exifToolLane(), [path, stop, leftOut] {
            Half<ExifToolListing> half;
            if (leftOut->load() || stop->stopped()) {
                half.skipped = true;
                return half;
            }
            const ExifToolPool::ForWindows windowsProcess;
            half.stamp = Stamp::of(path);
            half.listing = readExifTool(path, ToolRunner::Manner::Blocking, stop.get());
            return half;
        });
        if (m_mediaInfo) {
            entry.mediaInfo = QtConcurrent::run(&mediaInfoLane(), [path, stop, leftOut] {
                Half<MediaInfoListing> half;
                if (leftOut->load() || stop->stopped()) {
                    half.skipped = true;
                    return half;
                }
                half.stamp = Stamp::of(path);
                half.listing = readMediaInfo(path, ToolRunner::Manner::Blocking, stop.get());
                return half;
            });
        }
        m_entries.push_back(std::move(entry));
    }
}

std::optional<ListingReader::Reading> ListingReadAhead::take(const QString& path, bool includeMediaInfo)
{
    using namespace ListingReader;
    if (!m_exifTool)
        return std::nullopt;
    // The first file ahead with this path, started or not.
    qsizetype position = -1;
    for (qsizetype i = 0; i < qsizetype(m_entries.size()); ++i) {
        if (m_entries[size_t(i)].path == path) {
            position = i;
            break;
        }
    }
    if (position < 0) {
        const qsizetype later = m_files.indexOf(path, m_next);
        if (later < 0)
            return std::nullopt;
        // Files handed over before it that were never started are not started now.
        for (Entry& entry : m_entries)
            leaveOut(entry);
        m_entries.clear();
        m_next = later;
        startUpTo(later);
        position = 0;
    }
    for (qsizetype i = 0; i < position; ++i) {
        leaveOut(m_entries.front());
        m_entries.pop_front();
    }
    Entry entry = std::move(m_entries.front());
    m_entries.pop_front();
    // While this window is built, the next ones are read.
    const qsizetype built = m_next - qsizetype(m_entries.size()) - 1;
    startUpTo(built + m_ahead);

    waitServing(entry.exifTool);
    Half<ExifToolListing> exifTool = entry.exifTool.result();
    std::optional<Half<MediaInfoListing>> mediaInfo;
    if (entry.mediaInfo && includeMediaInfo) {
        waitServing(*entry.mediaInfo);
        mediaInfo = entry.mediaInfo->result();
    }
    if (exifTool.skipped || exifTool.listing.stopped || (mediaInfo && (mediaInfo->skipped || mediaInfo->listing.stopped)))
        return std::nullopt;

    // Read as the file is now, or not at all.
    const Stamp now = Stamp::of(path);
    if (exifTool.stamp != now || (mediaInfo && mediaInfo->stamp != now))
        return std::nullopt;
    if (exifTool.listing.notRegularFile || !includeMediaInfo)
        return combine(std::move(exifTool.listing), std::nullopt, path);
    // MediaInfo was not read ahead (the setting came on, or the tool is missing): now, here.
    if (!mediaInfo)
        return combine(std::move(exifTool.listing), readMediaInfo(path, ToolRunner::Manner::Yielding), path);
    return combine(std::move(exifTool.listing), mediaInfo->listing, path);
}
