/*
 * Gives a path with format codes a second name by linking to it under a random one, and takes the
 * link away again in the destructor. The constructor sets the name only on success, so each early
 * return leaves it empty and ok() false.
 */
#include "batch/ExifToolPathAlias.h"

#include "batch/DestinationPlan.h"
#include "platform/KnownFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <sys/stat.h>

ExifToolPathAlias::ExifToolPathAlias(const QString& path)
{
    if (!DestinationPlan::hasFormatCode(path)) {
        m_name = path;
        return;
    }
    const QString temporary = KnownFolders::privateTemporaryPath();
    if (temporary.isEmpty())
        return;
    const QString links = QDir(temporary).filePath(QStringLiteral("links"));
    ::mkdir(QFile::encodeName(links).constData(), 0700);
    // The result of mkdir is ignored because the folder may exist already; this check decides. A
    // format code in the folder's own path would end up in the link's name too.
    if (DestinationPlan::hasFormatCode(links) || !QFileInfo(links).isDir())
        return;
    // ExifTool also looks at the extension, so a file's link keeps it (letters and digits only).
    QString suffix = QFileInfo(path).isDir() ? QString() : QFileInfo(path).suffix();
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9]"));
    suffix.remove(unsafe);
    QString link = QDir(links).filePath(QUuid::createUuid().toString(QUuid::Id128));
    if (!suffix.isEmpty())
        link += QLatin1Char('.') + suffix;
    if (!QFile::link(path, link))
        return;
    m_link = link;
    m_name = link;
}

ExifToolPathAlias::~ExifToolPathAlias()
{
    if (!m_link.isEmpty())
        QFile::remove(m_link);
}
