// The application as a process: settings across a quit and a new start.
#include "app/Preferences.h"
#include "support/TestApplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// The path starts from the folder of the test binary, not from the working directory, so the tests
// may be started from anywhere as long as the build tree keeps this layout.
QString program()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../src/quorvel");
}

// Runs the program once in a private home and returns the bytes of the preferences file it leaves,
// or an empty array when that file cannot be opened. The checks are EXPECT because ASSERT needs a
// function that returns nothing, so a failed start still runs on to the end.
QByteArray runAndQuit(const QTemporaryDir& home)
{
    QProcess app;
    app.setProcessEnvironment(TestSupport::privateHomeEnvironment(home.path()));
    app.start(program(), {});
    EXPECT_TRUE(app.waitForStarted(5000));
    // On Unix terminate() sends SIGTERM. If it arrived before the program handles that signal, the
    // process would be killed and the exit status would be CrashExit instead of NormalExit.
    QTest::qWait(1500);
    app.terminate(); // the session ends: the ordinary quit
    EXPECT_TRUE(app.waitForFinished(10000));
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0);
    QFile f(home.filePath(QStringLiteral("config/com.brenmoor.quorvel1.plist")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ProcessRun, FirstStartWritesTheDefaultsAndEveryStoredSettingSurvivesARestart)
{
    if (!QFileInfo(program()).isExecutable())
        GTEST_SKIP() << "the application is not built beside the tests";
    QTemporaryDir home;
    // The expected file text contains this path, so symbolic links in the temporary folder's path
    // are resolved first. The folder exists by now, which canonicalFilePath() needs, as it returns
    // an empty string for a missing one.
    const QString pictures = QFileInfo(home.path()).canonicalFilePath() + QStringLiteral("/Pictures");
    QDir().mkpath(pictures);

    // First start, no file: the defaults with the Pictures folder as target, 36 lines.
    const QByteArray first = runAndQuit(home);
    SettingsSnapshot defaults;
    // A first start is expected to store this setting as false, so it is set here whatever value
    // the snapshot begins with.
    defaults.DisableVibrancy = false;
    EXPECT_EQ(QString::fromUtf8(first), QString::fromUtf8(PreferencesFile::compose(defaults, pictures)));
    EXPECT_EQ(first.count('\r'), 36);

    // Every setting changed, then a start and a quit: the same file comes back.
    SettingsSnapshot changed;
    changed.SwitchSaveToSameSolder = false;
    changed.SwitchSaveToTargetFolder = true;
    changed.SwitchOptionsAllwaysBackup = false;
    // Angle brackets, an ampersand and a space at the end would come back altered if the file's
    // text were escaped wrongly or trimmed.
    changed.SwitchOptionsBackupPrefix = QStringLiteral("Copy <of> & ");
    changed.SwitchOptionsBackupSuffix = QStringLiteral("_b");
    changed.SwitchShowInFinder = false;
    changed.SwitchPreserveDates = false;
    changed.AnimatedMapView = false;
    changed.showHorizontalDottedLines = true;
    changed.showMediaInfoData = false;
    changed.ChangeColorWhenEdited = false;
    changed.DisableVibrancy = true;
    changed.appearanceMode = 1;
    changed.RadioButtonOpenOneWindow = false;
    changed.RadioButtonInfoOpenOneWindow = false;
    const QString target = QFileInfo(home.path()).canonicalFilePath() + QStringLiteral("/out put");
    QDir().mkpath(target);
    const QByteArray stored = PreferencesFile::compose(changed, target);
    // Without this file the second start would be a first start again, so a failure ends the test
    // here.
    ASSERT_TRUE(PreferencesFile::writeFile(home.filePath(QStringLiteral("config/com.brenmoor.quorvel1.plist")), stored));
    EXPECT_EQ(QString::fromUtf8(runAndQuit(home)), QString::fromUtf8(stored));
}

// A second write at quit can only repeat the first, and on a full disk it is the one that fails.
TEST(ProcessRun, TheQuitWritesTheSettingsOnce)
{
    if (!QFileInfo(program()).isExecutable())
        GTEST_SKIP() << "the application is not built beside the tests";
    QTemporaryDir home;
    QDir().mkpath(home.filePath(QStringLiteral("Pictures")));
    const QString config = home.filePath(QStringLiteral("config"));
    QDir().mkpath(config);
    // The queue is read only after the program has ended. Non-blocking mode makes read() return -1
    // once the queue is empty, which ends the loop below instead of waiting for ever.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // The folder has to exist before it can be watched, and the watch has to be in place before
    // the program starts, or an early write would go uncounted.
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(config).constData(), IN_MOVED_TO | IN_CREATE), 0);

    QProcess app;
    app.setProcessEnvironment(TestSupport::privateHomeEnvironment(home.path()));
    app.start(program(), {});
    ASSERT_TRUE(app.waitForStarted(5000));
    QTest::qWait(1500);
    app.terminate();
    ASSERT_TRUE(app.waitForFinished(10000));
    EXPECT_EQ(app.exitCode(), 0);

    int replaced = 0;
    // The bytes are read as inotify_event structures, so the buffer needs their alignment.
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(watch, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // An event that names no file in the folder has a length of 0, and its name field must
            // not be read.
            const QString name = event->len ? QString::fromLocal8Bit(event->name) : QString();
            if (name == QStringLiteral("com.brenmoor.quorvel1.plist"))
                ++replaced; // renamed into place, or made under its own name
            // Records vary in length: a fixed header, then len bytes of name with its padding. The
            // 27 characters of the preferences file's name and their closing zero are padded to
            // 32, so this step is 16 + 32 = 48 bytes.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watch);
    EXPECT_EQ(replaced, 1);
}

} // namespace
