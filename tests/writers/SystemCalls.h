#pragma once

#include <QString>

// What this test executable's own calls do to the disk's names: its link(), opendir() and fsync()
// stand before the C library's (they live beside the tests that use them, as the update tests'
// FailingSync does) and pass straight through unless one of these is alive. Child processes
// (ExifTool) are not affected.
namespace TestSupport {

// While one lives, every link() of this process fails with error, as on a file system without
// hard links (EPERM), across mounts (EXDEV) or at the link limit (EMLINK).
class FailingLinks
{
public:
    explicit FailingLinks(int error);
    ~FailingLinks();
    FailingLinks(const FailingLinks&) = delete;
    FailingLinks& operator=(const FailingLinks&) = delete;

    int attempts() const; // link() calls refused so far
};

// While one lives, counts the listings (opendir) and flushes (fsync) of items under a folder.
class CountedCalls
{
public:
    explicit CountedCalls(const QString& under);
    ~CountedCalls();
    CountedCalls(const CountedCalls&) = delete;
    CountedCalls& operator=(const CountedCalls&) = delete;

    int listingsOf(const QString& folder) const;
    int flushesOf(const QString& path) const;
    int flushesOfFiles() const;
};

} // namespace TestSupport
