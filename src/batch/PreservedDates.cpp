#include "batch/PreservedDates.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>

PreservedDates PreservedDates::read(const QString& path)
{
    PreservedDates dates;
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &st) != 0)
        return dates;
    dates.valid = true;
    dates.accessed = st.st_atim;
    dates.modified = st.st_mtim;
    dates.birth = QFileInfo(path).birthTime();
    return dates;
}

bool PreservedDates::restoreOn(const QString& path) const
{
    if (!valid)
        return false;
    const timespec times[2] = {accessed, modified};
    const QByteArray native = QFile::encodeName(path);
    return ::utimensat(AT_FDCWD, native.constData(), times, 0) == 0;
}

QDateTime PreservedDates::creationOrModification() const
{
    // Copying a photo, and every in-place write, gives the copy a new birth time while its
    // modification time is kept: the older of the two is when the picture was really made.
    const QDateTime modification =
        valid ? QDateTime::fromMSecsSinceEpoch(qint64(modified.tv_sec) * 1000 + modified.tv_nsec / 1000000) : QDateTime();
    if (birth.isValid() && (!modification.isValid() || birth < modification))
        return birth;
    return modification;
}
