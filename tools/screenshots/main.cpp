// Pictures of Quorvel's windows for a person to look at, in light and dark: written into the
// folder given, from files made on the spot (and the workplace's real camera files where they
// are). Run through tools/take-screenshots.sh, which builds this and gives it a display server.
#include "Scenes.h"
#include "ShotList.h"

#include "app/App.h"
#include "support/TestApplication.h"
#include "wiring/Wiring.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

struct Scene
{
    const char* name;
    std::function<void(ShotList&, const QString&)> take;
};

const Scene kScenes[] = {
    {"core", Scenes::coreWindows},
    {"update", Scenes::updateWindows},
    {"single-view", Scenes::singleViewInformation},
    {"platform-pictures", Scenes::platformPictures},
    {"editor", Scenes::singleViewEditor},
};

void usage()
{
    std::fprintf(stderr, "usage: quorvel_screenshots FOLDER [SCENE...]\nscenes:");
    for (const Scene& s : kScenes)
        std::fprintf(stderr, " %s", s.name);
    std::fprintf(stderr, " (all when none is named)\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argv[1][0] == '-') {
        usage();
        return 2;
    }
    QStringList wanted;
    for (int i = 2; i < argc; ++i) {
        wanted << QString::fromLocal8Bit(argv[i]);
        bool known = false;
        for (const Scene& s : kScenes)
            known |= wanted.last() == QLatin1String(s.name);
        if (!known) {
            usage();
            return 2;
        }
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "quorvel_screenshots: cannot make %s\n", qPrintable(folder));
        return 2;
    }
    qputenv("QUORVEL_SCREENSHOTS", QFile::encodeName(folder));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // The user's own settings, pictures and cache stay out of reach.
    QTemporaryDir home;
    TestSupport::usePrivateHome(home.path());
    int appArgc = 1;
    App app(appArgc, argv);
    Wiring::install();
    TestSupport::keepTheAppIndoors();
    if (!TestSupport::useExifToolAsAsked()) {
        std::fprintf(stderr, "quorvel_screenshots: QUORVEL_EXIFTOOL=%s is no way of running ExifTool (one-shot or running)\n",
                     qgetenv("QUORVEL_EXIFTOOL").constData());
        return 2;
    }

    int problems = 0;
    for (const Scene& s : kScenes) {
        if (!wanted.isEmpty() && !wanted.contains(QLatin1String(s.name)))
            continue;
        QTemporaryDir work;
        ShotList shots;
        s.take(shots, work.path());
        for (const QString& saved : shots.saved())
            std::printf("%s: %s\n", s.name, qPrintable(saved));
        for (const QString& problem : shots.problems())
            std::fprintf(stderr, "%s: %s\n", s.name, qPrintable(problem));
        problems += int(shots.problems().size());
        std::fflush(stdout);
    }
    return problems ? 1 : 0;
}
