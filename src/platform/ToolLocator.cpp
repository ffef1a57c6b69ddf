#include "platform/ToolLocator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QThread>
#include <QtGlobal>
#include <optional>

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
    // Counts the resets and new paths, so a message still on its way to the GUI thread from
    // before one is not told after it.
    quint64 round[2] = {0, 0};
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
    ++s.round[i];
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
        ++s.round[i];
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

namespace {

// Tells the message when the report is still of this round (a reading thread's may be overtaken).
void tell(Tool tool, std::optional<quint64> ofRound)
{
    std::function<void(Tool, const QString&)> handler;
    {
        LocatorState& s = state();
        QMutexLocker lock(&s.mutex);
        if (ofRound && *ofRound != s.round[index(tool)])
            return;
        handler = s.handler;
    }
    const QString message = missingMessage(tool);
    if (handler)
        handler(tool, message);
    else
        qWarning("%s", qPrintable(message));
}

} // namespace

void reportMissing(Tool tool)
{
    quint64 round = 0;
    {
        LocatorState& s = state();
        QMutexLocker lock(&s.mutex);
        const int i = index(tool);
        if (s.reported[i])
            return;
        s.reported[i] = true;
        round = s.round[i];
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        tell(tool, std::nullopt);
        return;
    }
    // The GUI's handler opens a window, which a reading thread may not: the thread hands the
    // message to the event loop (to the handler installed by then) and goes on with its read,
    // which fails as it would have.
    QMetaObject::invokeMethod(app, [tool, round] { tell(tool, round); }, Qt::QueuedConnection);
}

} // namespace ToolLocator
