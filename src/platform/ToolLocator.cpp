#include "platform/ToolLocator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QtGlobal>

#ifndef QUORVEL_LIBEXECDIR
#define QUORVEL_LIBEXECDIR "/usr/local/libexec/quorvel"
#endif

namespace {

struct LocatorState
{
    QMutex mutex;
    bool looked[2] = {false, false};
    QString found[2];
    bool overridden[2] = {false, false};
    bool reported[2] = {false, false};
    std::function<void(Tool, const QString&)> handler;
};

LocatorState& state()
{
    static LocatorState s;
    return s;
}

int index(Tool tool)
{
    return tool == Tool::ExifTool ? 0 : 1;
}

QString executableName(Tool tool)
{
    return tool == Tool::ExifTool ? QStringLiteral("exiftool") : QStringLiteral("mediainfo");
}

QString lookUp(Tool tool)
{
    QStringList bundled;
    if (QCoreApplication::instance()) {
        const QString appDir = QCoreApplication::applicationDirPath();
        bundled << QDir(appDir).filePath(QStringLiteral("../libexec/quorvel"));
    }
    bundled << QStringLiteral(QUORVEL_LIBEXECDIR);
    for (const QString& dir : std::as_const(bundled)) {
        const QFileInfo candidate(QDir(dir).filePath(executableName(tool)));
        if (candidate.isFile() && candidate.isExecutable())
            return candidate.canonicalFilePath();
    }
    const QString onPath = QStandardPaths::findExecutable(executableName(tool));
    return onPath.isEmpty() ? QString() : QFileInfo(onPath).absoluteFilePath();
}

} // namespace

namespace ToolLocator {

QString path(Tool tool)
{
    LocatorState& s = state();
    QMutexLocker lock(&s.mutex);
    const int i = index(tool);
    if (!s.overridden[i] && !s.looked[i]) {
        s.found[i] = lookUp(tool);
        s.looked[i] = true;
    }
    return s.found[i];
}

void setPath(Tool tool, const QString& absolutePath)
{
    LocatorState& s = state();
    QMutexLocker lock(&s.mutex);
    const int i = index(tool);
    s.overridden[i] = true;
    s.found[i] = absolutePath;
    s.reported[i] = false;
}

void reset()
{
    LocatorState& s = state();
    QMutexLocker lock(&s.mutex);
    for (int i = 0; i < 2; ++i) {
        s.looked[i] = false;
        s.overridden[i] = false;
        s.found[i].clear();
        s.reported[i] = false;
    }
}

QString toolName(Tool tool)
{
    return tool == Tool::ExifTool ? QStringLiteral("ExifTool") : QStringLiteral("MediaInfo");
}

QString packageName(Tool tool)
{
    return tool == Tool::ExifTool ? QStringLiteral("libimage-exiftool-perl") : QStringLiteral("mediainfo");
}

QString missingMessage(Tool tool)
{
    return QStringLiteral("%1 was not found.\n\nQuorvel needs %1 to read and write metadata. "
                          "Install the package \"%2\" (sudo apt install %2) and start Quorvel again.")
        .arg(toolName(tool), packageName(tool));
}

void setMissingToolHandler(std::function<void(Tool, const QString&)> handler)
{
    LocatorState& s = state();
    QMutexLocker lock(&s.mutex);
    s.handler = std::move(handler);
}

void reportMissing(Tool tool)
{
    std::function<void(Tool, const QString&)> handler;
    {
        LocatorState& s = state();
        QMutexLocker lock(&s.mutex);
        const int i = index(tool);
        if (s.reported[i])
            return;
        s.reported[i] = true;
        handler = s.handler;
    }
    const QString message = missingMessage(tool);
    if (handler)
        handler(tool, message);
    else
        qWarning("%s", qPrintable(message));
}

} // namespace ToolLocator
