#pragma once

#include "info/ListingReader.h"

#include <QFuture>
#include <QStringList>

#include <atomic>
#include <deque>
#include <memory>
#include <optional>
#include <sys/types.h>

class ProcessStop;

// The listings of the files a batch is about to show in windows of their own, read on worker
// threads while the GUI thread builds and paints the windows before them, so that the windows
// open at the pace of the slower of the two instead of their sum. ExifTool's half runs one file
// after another in the windows' own running ExifTool (ExifToolPool::ForWindows), MediaInfo's half
// beside it; neither gets more than `ahead` files beyond the window being built. The windows
// take the readings in the order the files were handed over:
//
//   ListingReadAhead ahead(files, Settings::current().showMediaInfoData);
//   for (const QString& file : files) {            // each window, in order, on the GUI thread
//       std::optional<ListingReader::Reading> r = ahead.take(file, Settings::current().showMediaInfoData);
//       if (!r)
//           r = ListingReader::read(file, ToolRunner::Manner::Yielding);
//       ...
//   }
//
// What take() gives is what ListingReader::read would give at that moment: a reading of a file
// that has changed since (written, replaced, appeared or gone) is not given, so the window reads
// the file itself, and MediaInfo's rows follow the setting as it is when the window takes them.
class ListingReadAhead
{
public:
    static constexpr int DefaultAhead = 6;

    // Starts reading the first files at once. `mediaInfo`: whether MediaInfo is read ahead too
    // (the setting as the batch starts); a tool the locator cannot find is not read ahead, so
    // that the window reading it itself tells the user, on the GUI thread.
    ListingReadAhead(const QStringList& files, bool mediaInfo, int ahead = DefaultAhead);
    // Readings still running are stopped (their tools killed) and waited for, a few milliseconds.
    ~ListingReadAhead();
    ListingReadAhead(const ListingReadAhead&) = delete;
    ListingReadAhead& operator=(const ListingReadAhead&) = delete;

    // GUI thread. The reading of `path` when it is among the files still ahead: the first of
    // them with that path, the ones before it left out for good (a window that was never built).
    // Waits for it, serving the event loop, woken when it is done. nullopt when `path` is not
    // ahead or its reading no longer fits the file: the caller reads the file itself.
    std::optional<ListingReader::Reading> take(const QString& path, bool includeMediaInfo);

    // How many files have had their reading started, for tests of the bound.
    int startedCount() const { return int(m_next); }
    // Blocks until every reading started so far is done, for tests.
    void waitForReadings();

    // When and what a file was as its reading began; a reading is good for the file it was
    // made from only.
    struct Stamp
    {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        bool operator==(const Stamp&) const = default;
        static Stamp of(const QString& path);
    };
    template <typename T> struct Half
    {
        Stamp stamp;
        T listing;
        bool skipped = false; // never run: the window was left out, or the batch ended first
    };

private:
    struct Entry
    {
        QString path;
        QFuture<Half<ListingReader::ExifToolListing>> exifTool;
        std::optional<QFuture<Half<ListingReader::MediaInfoListing>>> mediaInfo;
        std::shared_ptr<std::atomic<bool>> leftOut;
    };
    void startUpTo(qsizetype index);
    void leaveOut(Entry& entry);

    QStringList m_files;
    qsizetype m_next = 0; // the first file whose reading has not been started
    const int m_ahead;
    const bool m_exifTool;
    const bool m_mediaInfo;
    std::shared_ptr<ProcessStop> m_stop;
    std::deque<Entry> m_entries; // started and not yet taken, in order
};
