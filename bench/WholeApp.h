#pragma once

// What the benchmarks that run the whole app share: the app started as `quorvel` starts and
// driven from inside once it runs, the small photos they hand it, and the GUI thread's own time.

#include "wiring/StartUp.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QStringList>
#include <QTimer>

#include <ctime>

namespace WholeApp {

// Starts the app exactly as quorvel starts, with the first `argc` of the arguments (1: the
// program's name alone), and calls `drive` a second after its event loop runs. Returns what
// the app returns.
inline int run(int argc, char** argv, void (*drive)())
{
    static void (*scheduled)() = nullptr;
    scheduled = drive;
    qAddPreRoutine([] { QTimer::singleShot(1000, scheduled); });
    return StartUp::run(argc, argv);
}

// `count` small JPEGs in `folder`, each of its own colour, named "photo 0001.jpg" on (the number
// `digits` wide), in order.
inline QStringList makePhotos(const QString& folder, int count, int digits)
{
    QDir().mkpath(folder);
    QImage image(64, 48, QImage::Format_RGB32);
    QStringList files;
    for (int i = 0; i < count; ++i) {
        image.fill(QColor::fromHsv(i % 360, 200, 200));
        files << QDir(folder).filePath(QStringLiteral("photo %1.jpg").arg(i, digits, 10, QLatin1Char('0')));
        image.save(files.last());
    }
    return files;
}

// Processor time of the calling (GUI) thread so far: what the app itself spends, whatever else
// the shared machine runs meanwhile.
inline double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

} // namespace WholeApp
