// The whole app, started as `quorvel` starts, with a 200-file remove batch dropped on its main
// window in Remove mode (default settings: backups on, dates kept). Prints the batch's time, the
// most ExifTool processes seen while it ran, whether every file was stripped and backed up, and
// whether any ExifTool outlived the quit. Saves a picture of the window during the batch beside
// the executable.
// Run it under a display (xvfb-run) through app_remove_batch.sh.
#include "BenchSupport.h"
#include "WholeApp.h"
#include "app/App.h"
#include "main_window/Window1.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

QTemporaryDir* g_home = nullptr;
QStringList g_files;
QString g_shot;
int g_mostExifTools = 0;
double g_seconds = 0;

// Our own ExifTool children: perl running exiftool with this process as parent.
int exifToolChildren()
{
    int count = 0;
    QDirIterator proc(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    const QByteArray self = QByteArray::number(::getpid());
    while (proc.hasNext()) {
        const QString dir = proc.next();
        QFile stat(dir + QStringLiteral("/stat"));
        QFile cmdline(dir + QStringLiteral("/cmdline"));
        if (!stat.open(QIODevice::ReadOnly) || !cmdline.open(QIODevice::ReadOnly))
            continue;
        const QByteArray s = stat.readAll();
        const QList<QByteArray> fields = s.mid(s.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1) == self && cmdline.readAll().contains("exiftool"))
            ++count;
    }
    return count;
}

void drive()
{
    Window1* window = Window1::existingInstance();
    if (!window) {
        std::fprintf(stderr, "no main window\n");
        QCoreApplication::exit(1);
        return;
    }
    window->MyNSToolbarItemMBS_Event_Action(QStringLiteral("Remove"));
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [window] {
        g_mostExifTools = qMax(g_mostExifTools, exifToolChildren());
        if (g_shot.isEmpty()) {
            g_shot = QCoreApplication::applicationDirPath() + QStringLiteral("/app_remove_batch.png");
            window->grab().save(g_shot);
        }
    });
    sampler.start(200);
    QElapsedTimer timer;
    timer.start();
    window->CanvasDropTargetFile_DropObject(g_files);
    g_seconds = timer.elapsed() / 1000.0;
    sampler.stop();
    App::requestQuit();
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    g_home = &home;
    BenchSupport::usePrivateHome(home);

    g_files = WholeApp::makePhotos(home.filePath(QStringLiteral("photos")), 200, 3);
    QProcess::execute(QStringLiteral("exiftool"),
                      QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-EXIF:Artist=Bench")}
                          + g_files);

    // The batch is dropped once the app runs.
    const int code = WholeApp::run(argc, argv, &drive);

    // Checked with the one-shot road, so the check cannot hide behind what it checks.
    QProcess check;
    check.start(QStringLiteral("exiftool"), QStringList{QStringLiteral("-q"), QStringLiteral("-if"),
                                                        QStringLiteral("$Artist"), QStringLiteral("-p"),
                                                        QStringLiteral("$FileName")}
                                                + g_files);
    check.waitForFinished(-1);
    const int stillTagged = int(check.readAllStandardOutput().count('\n'));
    int backups = 0;
    for (const QString& file : std::as_const(g_files))
        if (QFile::exists(QFileInfo(file).dir().filePath(QStringLiteral("Original_") + QFileInfo(file).fileName())))
            ++backups;
    std::printf("remove batch of %lld files in the app: %.2f s (target < 3 s); most ExifTool processes while it ran: %d; "
                "files still tagged: %d; backups: %d; ExifTool processes left after quit: %d; picture: %s\n",
                static_cast<long long>(g_files.size()), g_seconds, g_mostExifTools, stillTagged, backups,
                exifToolChildren(), qPrintable(g_shot));
    return code;
}
