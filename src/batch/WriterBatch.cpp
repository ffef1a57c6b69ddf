/*
 * Reads a set's file on first use and keeps the result until a different path is asked for.
 */
#include "batch/WriterBatch.h"

const UserMetadataLines::Result& WriterBatch::set(const QString& path)
{
    // The flag is tested apart from the path, so even an empty path is read once.
    if (!m_setRead || m_setPath != path) {
        m_set = UserMetadataLines::readFile(path);
        m_setPath = path;
        m_setRead = true;
    }
    return m_set;
}

QStringList WriterBatch::notices() const
{
    return m_setRead ? m_set.rejectionTexts() : QStringList();
}
