#pragma once

#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

// A file's mode bits, owner and group as stat gives them, to hand on to the file that replaces
// it. Qt's permission flags cannot carry them: they know no set-id or sticky bits, and their
// "user" flags say what the running user may do (root may write anything), so copying through
// them turns a 0444 file into 0644 when root saves it.
class FileMode
{
public:
    // Links followed; invalid when the file cannot be looked at.
    static FileMode of(const QString& path);
    static FileMode ofDescriptor(int fd);

    bool valid() const { return m_valid; }
    mode_t bits() const { return m_mode; } // permission, set-id and sticky bits (07777)

    // Gives fd (or path, links followed) this owner and group where the running user may
    // (root always; others keep their own user and may only pick one of their groups), then
    // exactly these mode bits, last, since a change of owner clears the set-id bits. False when
    // the mode bits could not be set; a refused owner or group alone is no failure.
    bool applyTo(int fd) const;
    bool applyTo(const QString& path) const;

private:
    static FileMode fromStat(const struct stat& st);

    bool m_valid = false;
    mode_t m_mode = 0;
    uid_t m_owner = 0;
    gid_t m_group = 0;
};
