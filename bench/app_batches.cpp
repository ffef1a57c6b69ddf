// Every write batch of the whole app (Remove, Change, Add, Copy), started as `quorvel` starts and
// dropped on its main window, against a small script that drives one running ExifTool over the
// same files with the same per-file work: a backup copy keeping the dates, the same ExifTool
// command, the dates put back, with no process started per file. The script runs twice: with a
// plain copy as its backup, and with the backup flushed to disk before the file is written, as
// the app makes it where it cannot link the old file as its backup. Every side is timed in-batch: the script's ExifTool has written a scratch
// copy before its clock starts, the app's has served a first batch of each kind.
//
// The sides run interleaved on fresh copies of one file (A B C, then C B A, ...), so a machine
// whose speed drifts moves all of them. Printed per kind and batch size: every round's ratios,
// the median and the spread (min..max), the cost per file of each side, and how the cost per file
// at the largest size compares with the smallest. After every round the outputs, backups and
// file dates of all sides are compared byte for byte; a difference is printed and makes the exit
// status 1.
//
// Options: --rounds N (rounds per case, default 5), --files 50,1000, --kinds remove,change,add,copy,
// --only app|script (one side alone, the same files made, for timing whole runs from outside in
// pairs; the byte comparison is then skipped).
// Run it under a display (xvfb-run) through app_batches.sh.
#include "BenchSupport.h"
#include "WholeApp.h"
#include "app/App.h"
#include "app/GlobalMethodes.h"
#include "app/GlobalProperties.h"
#include "app/WindowPreferences.h"
#include "batch/MainWindowOptions.h"
#include "batch/WindowProgress.h"
#include "batch/WriterArguments.h"
#include "main_window/Window1.h"
#include "platform/SwitchControl.h"
#include "rules/UserMetadataLines.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

struct Kind
{
    QString name;          // as given on the command line
    QString toolbarLabel;  // the mode's toolbar item
};

const QList<Kind> AllKinds = {{QStringLiteral("remove"), QStringLiteral("Remove")},
                              {QStringLiteral("change"), QStringLiteral("Change")},
                              {QStringLiteral("add"), QStringLiteral("Add")},
                              {QStringLiteral("copy"), QStringLiteral("Copy")}};

struct Config
{
    int rounds = 5;
    QList<int> sizes{50, 1000};
    QList<Kind> kinds = AllKinds;
    QString only; // "app" or "script": that side alone, for timing the whole process from outside
};

Config g_config;
QString g_root;
QString g_template;   // the photo every run starts from
QString g_source;     // the copy batch's source
QString g_set;        // the add batch's metadata file
int g_exitCode = 0;
int g_runNumber = 0;

// A fixed date for every file made, so both sides' dates can be compared directly.
constexpr timespec FixedDate{1500000000, 123456789};

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

timespec modifiedOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mtim;
}

QStringList makeFolder(int files)
{
    const QString folder = QDir(g_root).filePath(QStringLiteral("run%1").arg(++g_runNumber));
    QDir().mkpath(folder);
    const QByteArray content = bytesOf(g_template);
    QStringList made;
    for (int i = 0; i < files; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("photo %1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        f.close();
        const timespec times[2] = {FixedDate, FixedDate};
        ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
        made << path;
    }
    return made;
}

// The arguments the app's writer gives ExifTool for one file, before the file itself: the script
// is given the very same ones.
QStringList writerArguments(const QString& kind)
{
    const MainWindowOptions options = MainWindowOptions::current();
    if (kind == u"remove")
        return WriterArguments::removeGroups(options);
    if (kind == u"change")
        return WriterArguments::changeArguments(options, QDateTime());
    if (kind == u"add")
        return UserMetadataLines::readFile(g_set).arguments();
    return QStringList{QStringLiteral("-TagsFromFile"), g_source} + WriterArguments::copyGroups(options);
}

double appBatch(Window1* window, const QStringList& files)
{
    QElapsedTimer timer;
    timer.start();
    window->CanvasDropTargetFile_DropObject(files);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (WindowProgress* sheet = WindowProgress::existingInstance())
        sheet->closeSheet();
    QCoreApplication::processEvents();
    return seconds;
}

// The script's loop, timed inside the script once its ExifTool has written a scratch copy with the
// same command (the app's has served earlier batches, so both have loaded their writers). No
// process is started per file: the backup is copied and the dates are put back by the script
// itself, the fastest a script can do this work. `durable`: the backup is made as the app makes
// it where no link to the old file can be made (another file system, a file with other names),
// through a hidden file that is flushed to disk before it takes its name, and the folder flushed
// after, so it outlasts a crash during the write that follows.
enum class Backup { Plain, Durable };

double scriptBatch(const QStringList& files, const QStringList& arguments, Backup backup)
{
    static const QString script = QStringLiteral(
        "import os, shutil, subprocess, sys, tempfile, time\n"
        "durable = sys.argv[1] == 'durable'\n"
        "arguments = sys.argv[2].split('\\n')\n"
        "files = sys.argv[3:]\n"
        "et = subprocess.Popen(['exiftool', '-stay_open', 'True', '-@', '-'], stdin=subprocess.PIPE,\n"
        "                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT)\n"
        "def run(lines):\n"
        "    et.stdin.write(('\\n'.join(lines) + '\\n-execute\\n').encode())\n"
        "    et.stdin.flush()\n"
        "    while et.stdout.readline() not in (b'{ready}\\n', b''):\n"
        "        pass\n"
        "warm = os.path.join(os.path.dirname(files[0]), '.warm-up.jpg')\n"
        "shutil.copyfile(files[0], warm)\n"
        "run(['-overwrite_original'] + arguments + [warm])\n"
        "os.remove(warm)\n"
        "start = time.perf_counter()\n"
        "for f in files:\n"
        "    st = os.stat(f)\n"
        "    backup = os.path.join(os.path.dirname(f), 'Original_' + os.path.basename(f))\n"
        "    if not os.path.lexists(backup):\n"
        "        if durable:\n"
        "            folder = os.path.dirname(f)\n"
        "            fd, hidden = tempfile.mkstemp(dir=folder, prefix='.quorvel-copy-')\n"
        "            with open(f, 'rb') as source:\n"
        "                os.write(fd, source.read())\n"
        "            os.fchmod(fd, st.st_mode & 0o7777)\n"
        "            os.fsync(fd)\n"
        "            os.close(fd)\n"
        "            os.rename(hidden, backup)\n"
        "            folder_fd = os.open(folder, os.O_RDONLY | os.O_DIRECTORY)\n"
        "            os.fsync(folder_fd)\n"
        "            os.close(folder_fd)\n"
        "        else:\n"
        "            shutil.copyfile(f, backup)\n"
        "        os.utime(backup, ns=(st.st_atime_ns, st.st_mtime_ns))\n"
        "    run(['-overwrite_original'] + arguments + [f])\n"
        "    os.utime(f, ns=(st.st_atime_ns, st.st_mtime_ns))\n"
        "end = time.perf_counter()\n"
        "et.stdin.write(b'-stay_open\\nFalse\\n')\n"
        "et.stdin.close()\n"
        "et.wait()\n"
        "print(end - start)\n");
    QProcess python;
    python.start(QStringLiteral("python3"),
                 QStringList{QStringLiteral("-c"), script,
                             backup == Backup::Durable ? QStringLiteral("durable") : QStringLiteral("plain"),
                             arguments.join(u'\n')}
                     + files);
    python.waitForFinished(-1);
    bool ok = false;
    const double seconds = python.readAllStandardOutput().trimmed().toDouble(&ok);
    if (!ok)
        std::fprintf(stderr, "script failed: %s\n", python.readAllStandardError().constData());
    return ok ? seconds : -1;
}

// The same bytes and dates on both sides, file by file and backup by backup.
QString difference(const QStringList& ours, const QStringList& theirs)
{
    for (qsizetype i = 0; i < ours.size(); ++i) {
        const QFileInfo a(ours.at(i));
        const QFileInfo b(theirs.at(i));
        const QString backupA = a.dir().filePath(QStringLiteral("Original_") + a.fileName());
        const QString backupB = b.dir().filePath(QStringLiteral("Original_") + b.fileName());
        if (bytesOf(ours.at(i)) != bytesOf(theirs.at(i)))
            return QStringLiteral("output %1 differs").arg(a.fileName());
        if (bytesOf(backupA) != bytesOf(backupB))
            return QStringLiteral("backup of %1 differs").arg(a.fileName());
        for (const auto& [x, y] : {std::pair{ours.at(i), theirs.at(i)}, std::pair{backupA, backupB}}) {
            const timespec tx = modifiedOf(x);
            const timespec ty = modifiedOf(y);
            if (tx.tv_sec != ty.tv_sec || tx.tv_nsec != ty.tv_nsec)
                return QStringLiteral("date of %1 differs").arg(QFileInfo(x).fileName());
        }
    }
    return {};
}


struct Case
{
    QList<double> ratios, durableRatios, appPerFile, scriptPerFile, durablePerFile;
};

void chooseMode(Window1* window, const Kind& kind)
{
    window->MyNSToolbarItemMBS_Event_Action(kind.toolbarLabel);
    QCoreApplication::processEvents();
}

void prepareOptions(Window1* window)
{
    // "When finished show file" would open a file manager at the end of every batch.
    WindowPreferences::instance()->SwitchShowInFinder()->setChecked(false);
    window->SwitchChangeDates()->setChecked(true);
    window->TextFieldChangeToDate()->setText(QStringLiteral("2020:05:06 07:08:09"));
    window->SwitchChangeGPS()->setChecked(true);
    window->TextFieldLat()->setText(QStringLiteral("-33.5"));
    window->TextFieldLon()->setText(QStringLiteral("151.25"));
    GlobalMethodes::metadataXMLFileForAddMetadataBatch = g_set;
    window->CanvasDropSourceFile_DropObject({g_source});
}

void drive()
{
    Window1* window = Window1::existingInstance();
    if (!window) {
        std::fprintf(stderr, "no main window\n");
        g_exitCode = 1;
        App::requestQuit();
        return;
    }
    prepareOptions(window);
    // Each mode once, unmeasured: the running ExifTool and the writer's first-use costs.
    for (const Kind& kind : g_config.kinds) {
        chooseMode(window, kind);
        appBatch(window, makeFolder(3));
    }

    std::printf("kind    files  pair  app_s    script_s  ratio   durable_s  ratio\n");
    std::fflush(stdout);
    QMap<QString, QMap<int, Case>> cases;
    for (int round = 0; round < g_config.rounds; ++round) {
        for (const Kind& kind : g_config.kinds) {
            chooseMode(window, kind);
            const QStringList arguments = writerArguments(kind.name);
            for (int size : g_config.sizes) {
                const QStringList ours = makeFolder(size);
                const QStringList theirs = makeFolder(size);
                const QStringList durable = makeFolder(size);
                const auto clean = [&] {
                    for (const QStringList* folder : {&ours, &theirs, &durable})
                        QDir(QFileInfo(folder->first()).absolutePath()).removeRecursively();
                };
                double app = 0, script = 0, durableScript = 0;
                if (!g_config.only.isEmpty()) {
                    if (g_config.only == u"app")
                        app = appBatch(window, ours);
                    else
                        script = scriptBatch(theirs, arguments, Backup::Plain);
                    std::printf("%-7s %5d  %4d  %7.3f  %7.3f  (%s alone)\n", qPrintable(kind.name), size, round + 1, app,
                                script, qPrintable(g_config.only));
                    clean();
                    continue;
                }
                // A B C, then C B A: no side always runs on a warmer cache or right after another.
                const std::function<void()> runs[] = {
                    [&] { app = appBatch(window, ours); },
                    [&] { script = scriptBatch(theirs, arguments, Backup::Plain); },
                    [&] { durableScript = scriptBatch(durable, arguments, Backup::Durable); },
                };
                if (round % 2 == 0) {
                    for (const auto& run : runs)
                        run();
                } else {
                    for (int r = 2; r >= 0; --r)
                        runs[r]();
                }
                for (const QStringList* other : {&theirs, &durable}) {
                    const QString diff = difference(ours, *other);
                    if (!diff.isEmpty()) {
                        std::printf("  %s %d files: NOT IDENTICAL: %s\n", qPrintable(kind.name), size, qPrintable(diff));
                        g_exitCode = 1;
                    }
                }
                Case& c = cases[kind.name][size];
                c.ratios << app / script;
                c.durableRatios << app / durableScript;
                c.appPerFile << app * 1000 / size;
                c.scriptPerFile << script * 1000 / size;
                c.durablePerFile << durableScript * 1000 / size;
                std::printf("%-7s %5d  %4d  %7.3f  %7.3f  %6.3f  %7.3f  %6.3f\n", qPrintable(kind.name), size, round + 1,
                            app, script, app / script, durableScript, app / durableScript);
                std::fflush(stdout);
                clean();
            }
        }
    }

    if (!g_config.only.isEmpty()) {
        App::requestQuit();
        return;
    }
    std::printf("\nratio app / script, in-batch (anchor: one running ExifTool driven by a script; target <= 1.2);\n"
                "durable: the script also flushes each backup copy to disk before writing the file, as the app\n"
                "does where it cannot link the old file as its backup\n");
    std::printf("kind    files  pairs  median  min     max     | durable median  min     max     | ms/file: app  "
                "script  durable\n");
    const auto spread = [](const QList<double>& v) {
        return std::pair{*std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end())};
    };
    for (const Kind& kind : g_config.kinds) {
        for (int size : g_config.sizes) {
            const Case& c = cases[kind.name][size];
            const auto [low, high] = spread(c.ratios);
            const auto [durableLow, durableHigh] = spread(c.durableRatios);
            std::printf("%-7s %5d  %5lld  %6.3f  %6.3f  %6.3f  |         %6.3f  %6.3f  %6.3f  |      %7.2f  %6.2f  %7.2f\n",
                        qPrintable(kind.name), size, static_cast<long long>(c.ratios.size()),
                        BenchSupport::median(c.ratios), low, high, BenchSupport::median(c.durableRatios), durableLow,
                        durableHigh, BenchSupport::median(c.appPerFile), BenchSupport::median(c.scriptPerFile),
                        BenchSupport::median(c.durablePerFile));
        }
        if (g_config.sizes.size() > 1) {
            const Case& small = cases[kind.name][g_config.sizes.first()];
            const Case& large = cases[kind.name][g_config.sizes.last()];
            std::printf("%-7s app's cost per file at %d files / at %d files: %.3f (scripts': %.3f, %.3f)\n",
                        qPrintable(kind.name), g_config.sizes.last(), g_config.sizes.first(),
                        BenchSupport::median(large.appPerFile) / BenchSupport::median(small.appPerFile),
                        BenchSupport::median(large.scriptPerFile) / BenchSupport::median(small.scriptPerFile),
                        BenchSupport::median(large.durablePerFile) / BenchSupport::median(small.durablePerFile));
        }
    }
    std::fflush(stdout);
    App::requestQuit();
}

void parse(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (option == u"--rounds") {
            g_config.rounds = std::max(1, value.toInt());
        } else if (option == u"--files") {
            g_config.sizes.clear();
            for (const QString& n : value.split(u','))
                g_config.sizes << std::max(2, n.toInt());
        } else if (option == u"--only") {
            g_config.only = value;
        } else if (option == u"--kinds") {
            g_config.kinds.clear();
            for (const QString& name : value.split(u','))
                for (const Kind& kind : AllKinds)
                    if (kind.name == name)
                        g_config.kinds << kind;
        } else {
            continue;
        }
        ++i;
    }
}

} // namespace

int main(int argc, char** argv)
{
    parse(argc, argv);
    QTemporaryDir home;
    BenchSupport::usePrivateHome(home);

    g_root = home.filePath(QStringLiteral("photos"));
    QDir().mkpath(g_root);
    g_template = QDir(g_root).filePath(QStringLiteral("template.jpg"));
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(180, 120, 60));
    image.save(g_template, "JPEG", 90);
    g_source = QDir(g_root).filePath(QStringLiteral("source.jpg"));
    image.fill(QColor(60, 120, 180));
    image.save(g_source, "JPEG", 90);
    QProcess::execute(QStringLiteral("exiftool"),
                      {QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-EXIF:Artist=Bench"),
                       QStringLiteral("-XMP-dc:Title=Bench"), QStringLiteral("-IPTC:Keywords=bench"), g_template});
    QProcess::execute(QStringLiteral("exiftool"),
                      {QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-EXIF:Artist=Source"),
                       QStringLiteral("-EXIF:Copyright=Source"), QStringLiteral("-XMP-dc:Title=Source"), g_source});
    g_set = QDir(g_root).filePath(QStringLiteral("set.xml"));
    QFile set(g_set);
    set.open(QIODevice::WriteOnly);
    set.write("<?xml version='1.0' encoding='UTF-8'?>\n"
              "<EXIF:Artist>Added</EXIF:Artist>\n"
              "<XMP:Title>Added title</XMP:Title>\n"
              "<IPTC:City>Added city</IPTC:City>\n");
    set.close();

    const int code = WholeApp::run(1, argv, &drive);
    return code != 0 ? code : g_exitCode;
}
