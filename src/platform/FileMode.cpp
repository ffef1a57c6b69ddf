/*
 * Reads a file's mode bits, owner and group with a single stat call and later puts them on another
 * file, by path or by open descriptor. Both readers build their result in fromStat, so an object
 * is valid only after a successful stat. A failed one yields the default, invalid object, which
 * applyTo refuses.
 */
#include "platform/FileMode.h"

#include <QFile>

#include <unistd.h>

FileMode FileMode::fromStat(const struct stat& st)
{
    FileMode m;
    m.m_valid = true;
    // The mask drops the file type bits: 0100644 of a regular file becomes 0644.
    m.m_mode = st.st_mode & 07777;
    m.m_owner = st.st_uid;
    m.m_group = st.st_gid;
    return m;
}

FileMode FileMode::of(const QString& path)
{
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return fromStat(st);
}

FileMode FileMode::ofDescriptor(int fd)
{
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return {};
    return fromStat(st);
}

bool FileMode::applyTo(int fd) const
{
    if (!m_valid || fd < 0)
        return false;
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    // If the joint change is refused, the group is tried alone; a user id of -1 leaves the owner
    // as it is.
    if (now.st_uid != m_owner || now.st_gid != m_group) {
        // Someone who may not give a file away may still hand it to one of their groups.
        if (::fchown(fd, m_owner, m_group) != 0 && now.st_gid != m_group)
            (void)::fchown(fd, uid_t(-1), m_group);
    }
    return ::fchmod(fd, m_mode) == 0;
}

bool FileMode::applyTo(const QString& path) const
{
    if (!m_valid || path.isEmpty())
        return false;
    const QByteArray native = QFile::encodeName(path);
    struct stat now {};
    if (::stat(native.constData(), &now) != 0)
        return false;
    if (now.st_uid != m_owner || now.st_gid != m_group) {
        if (::chown(native.constData(), m_owner, m_group) != 0 && now.st_gid != m_group)
            (void)::chown(native.constData(), uid_t(-1), m_group);
    }
    return ::chmod(native.constData(), m_mode) == 0;
}
