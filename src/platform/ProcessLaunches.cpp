/*
 * Files each noted start under the program's bare name in one of two hashes, which a single mutex
 * guards, so starts can be noted and read from GUI and worker threads alike.
 */
#include "platform/ProcessLaunches.h"

#include <QHash>
#include <QMutex>

namespace {

struct Counts
{
    QMutex mutex;
    QHash<QString, int> oneShot;
    QHash<QString, int> kept;
};

Counts& counts()
{
    static Counts c;
    return c;
}

QString fileName(const QString& program)
{
    // Without a slash lastIndexOf() gives -1, so the whole name is kept.
    return program.mid(program.lastIndexOf(u'/') + 1);
}

} // namespace

namespace ProcessLaunches {

void note(Way way, const QString& program)
{
    Counts& c = counts();
    QMutexLocker lock(&c.mutex);
    ++(way == Way::OneShot ? c.oneShot : c.kept)[fileName(program)];
}

int count(Way way, const QString& programName)
{
    Counts& c = counts();
    QMutexLocker lock(&c.mutex);
    return (way == Way::OneShot ? c.oneShot : c.kept).value(programName);
}

void reset()
{
    Counts& c = counts();
    QMutexLocker lock(&c.mutex);
    c.oneShot.clear();
    c.kept.clear();
}

} // namespace ProcessLaunches
