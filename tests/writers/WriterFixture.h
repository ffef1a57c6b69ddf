/*
 * Gives each batch writer test a private world and takes it down again. SetUp() points the
 * program's global sources for settings, options and user dialogs at members of the fixture, so a
 * test steers a writer by changing those members and afterwards reads what was asked, said and
 * revealed from its lists. TearDown() puts the globals back, which keeps one test from reaching
 * into the next. Files are made under root, and ExifTool can be exchanged for the recording fake
 * at any point before the writer call.
 */
#pragma once

#include "app/GlobalMethodes.h"
#include "app/GlobalProperties.h"
#include "app/Settings.h"
#include "batch/BatchWriters.h"
#include "batch/MainWindowOptions.h"
#include "batch/WriterBatch.h"
#include "batch/WriterHooks.h"
#include "platform/ToolLocator.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

// A batch writer's world for one test: its own folder, settings, main-window options, one
// batch for its writer calls, scripted folder answers and recorded messages; ExifTool is the
// real one unless a test switches to the recording fake.
class WriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failure here keeps the test body from running, while TearDown() still runs.
        ASSERT_TRUE(dir.isValid());
        // The temporary folder may be reached through a symbolic link; the resolved path compares
        // equal to resolved paths a writer reports.
        root = QFileInfo(dir.path()).canonicalFilePath();
        GlobalMethodes::resetModuleState();
        settings = SettingsSnapshot{};
        settings.SwitchShowInFinder = false;
        // The source reads the member at each call, so a test can change settings after SetUp()
        // and the next read sees it.
        Settings::setSource([this] { return settings; });
        options = MainWindowOptions{};
        options.SwitchCopyFileMeta = false;
        options.SwitchRemoveAllMetadata = false;
        MainWindowOptions::setSource([this] { return options; });
        WriterHooks& hooks = WriterHooks::current();
        // Each question takes the next scripted answer; once they run out, it counts as cancelled.
        hooks.chooseFolder = [this](const QString& start) {
            askedFrom.append(start);
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
        hooks.showMessage = [this](const QString& m, const QString& e) {
            messages.append(e.isEmpty() ? m : m + QStringLiteral("\n\n") + e);
        };
        hooks.reveal = [this](const QString& f) { revealed.append(f); };
        // The result may be ignored: without ExifTool the test skips itself through
        // REQUIRE_EXIFTOOL().
        useRealExifTool();
    }

    // The sources and hooks hold this fixture's address, so they have to go before it is
    // destroyed.
    void TearDown() override
    {
        Settings::setSource({});
        MainWindowOptions::setSource({});
        WriterHooks::reset();
        ToolLocator::reset();
        GlobalMethodes::resetModuleState();
    }

    bool useRealExifTool()
    {
        const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
        if (exiftool.isEmpty())
            return false;
        ToolLocator::setPath(Tool::ExifTool, exiftool);
        return true;
    }

    // Calls of the recording fake from now on.
    TestSupport::FakeToolRecording& useFakeTool()
    {
        ToolLocator::setPath(Tool::ExifTool, TestSupport::fakeToolPath());
        fake = std::make_unique<TestSupport::FakeToolRecording>(root);
        return *fake;
    }

    QString path(const QString& relative) const { return QDir(root).filePath(relative); }

    QString folder(const QString& relative) const
    {
        QDir().mkpath(path(relative));
        return path(relative);
    }

    // A JPEG with a modification time far in the past, so kept dates are told from new ones.
    QString picture(const QString& relative, const QStringList& tags = {})
    {
        const QString file = TestSupport::makeImage(path(relative));
        if (!tags.isEmpty()) {
            EXPECT_EQ(TestSupport::exiftoolWrite(file, tags), 0);
        }
        // Has to come last, since making the image and writing tags both touch the modification
        // time.
        setModified(file, oldDate);
        return file;
    }

    static void setModified(const QString& file, const QDateTime& when)
    {
        const qint64 secs = when.toSecsSinceEpoch();
        // Access and modification time, both in whole seconds.
        const timespec times[2] = {{secs, 0}, {secs, 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0);
    }

    static QDateTime modified(const QString& file) { return QFileInfo(file).lastModified(); }

    // A file that can't be opened gives the same empty result as an empty file.
    static QByteArray bytes(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // "-s3" prints the bare value without the tag's name, and a tag that is absent gives an empty
    // text.
    static QString tag(const QString& file, const QString& name)
    {
        return TestSupport::exiftoolRead(file, {QStringLiteral("-s3"), name}).trimmed();
    }

    // "-n" turns off ExifTool's conversion to words, so Orientation reads as 6 and not "Rotate 90
    // CW".
    static QString tagNumber(const QString& file, const QString& name)
    {
        return TestSupport::exiftoolRead(file, {QStringLiteral("-s3"), QStringLiteral("-n"), name}).trimmed();
    }

    // Declared first and so destroyed last: the folder outlives the fake's recording in it.
    QTemporaryDir dir;
    QString root;
    WriterBatch batch; // the batch the test's writer calls belong to
    SettingsSnapshot settings;
    MainWindowOptions options;
    QStringList answers;  // folder question answers in order; "" cancels
    QStringList askedFrom;
    QStringList messages;
    QStringList revealed;
    std::unique_ptr<TestSupport::FakeToolRecording> fake;
    const QDateTime oldDate = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::LocalTime);
};

// Belongs directly in the test body, because GTEST_SKIP() returns only from the function it stands
// in.
#define REQUIRE_EXIFTOOL()                                                                                             \
    if (!TestSupport::hasRealExifTool())                                                                               \
    GTEST_SKIP() << "exiftool is not installed"
