#pragma once

#include <QDateTime>
#include <QString>

#include <ctime>

// The dates of a file read before a write and put back on the written file afterwards.
// Linux cannot set a creation (birth) time, so the modification and access times are what is
// restored, to the nanosecond.
struct PreservedDates
{
    bool valid = false;
    timespec accessed{};
    timespec modified{};
    QDateTime birth; // invalid where the file system keeps none

    static PreservedDates read(const QString& path);
    bool restoreOn(const QString& path) const; // false when the file is missing or refuses

    // When the file was really made: the older of its birth time (where the file system keeps
    // one) and its modification time. A copy's birth time is the day it was copied.
    QDateTime creationOrModification() const;
};
