/*
 * Opens the two editor windows for a test and puts the process-wide state back afterwards. SetUp
 * points the settings source, message sinks, writer hooks and unsaved-changes asker at lambdas
 * that capture the fixture, so a test steers the windows by changing the members. openSingleView
 * and openPerFile go through BatchHandlers and wait for the rows of the requested file, so a test
 * can act as soon as they return. TearDown has to delete the windows before it removes the hooks
 * they call.
 */
#pragma once

#include "app/GlobalMethodes.h"
#include "app/Settings.h"
#include "batch/BatchHandlers.h"
#include "batch/WriterHooks.h"
#include "editor/EditorCommands.h"
#include "editor/UnsavedChangesPrompt.h"
#include "editor/per_file/EditorMultiServices.h"
#include "editor/per_file/WindowEditorMulti.h"
#include "editor/single_view/EditorSingleViewServices.h"
#include "editor/single_view/WindowEditorSingleView.h"
#include "platform/KnownFolders.h"
#include "platform/ToolLocator.h"
#include "support/SaveAndWait.h"
#include "support/TestSupport.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Both editor windows over the real ExifTool, opened as the batch opens them, with their
// messages recorded and the unsaved-changes question counted and answered with `answer` ("Do
// Not Save" unless a test says otherwise). Files are made by each test's own SetUp after this
// one's.
class BothEditorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The skip returns from this SetUp alone: a derived SetUp goes on running and has to ask
        // IsSkipped() itself, and TearDown still runs.
        if (!TestSupport::hasRealExifTool())
            GTEST_SKIP() << "exiftool not installed";
        ASSERT_TRUE(dir.isValid());
        KnownFolders::setCacheRootForTesting(dir.filePath(QStringLiteral("cache")));
        GlobalMethodes::resetModuleState();
        settings.showMediaInfoData = false;
        settings.appearanceMode = 0;
        settings.SwitchOptionsAllwaysBackup = false;
        settings.SwitchShowInFinder = false;
        Settings::setSource([this] { return settings; });
        WindowEditorSingleView::setMessageSink([this](const QString& text) { messages << text; });
        WindowEditorMulti::setMessageSink([this](const QString& text) { messages << text; });
        WriterHooks::current().showMessage = [this](const QString& m, const QString&) { messages << m; };
        WriterHooks::current().reveal = [](const QString&) {};
        UnsavedChangesPrompt::setAskerForTesting([this](QWidget*) {
            ++questions;
            return answer;
        });
        ToolLocator::setPath(Tool::ExifTool, QStandardPaths::findExecutable(QStringLiteral("exiftool")));
    }

    void TearDown() override
    {
        if (WindowEditorSingleView* w = WindowEditorSingleView::existingInstance())
            delete w;
        // The entries are QPointers, so a window already destroyed reads as null, and deleting
        // null does nothing.
        for (const QPointer<WindowEditorMulti>& w : GlobalMethodes::InformationWindow)
            delete w.data();
        // Objects waiting on deleteLater go here, while the hooks still point at a living fixture.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UnsavedChangesPrompt::setAskerForTesting({});
        EditorSingleViewServices::reset();
        EditorMultiServices::reset();
        EditorCommands::resetUserRowsRequest();
        WindowEditorSingleView::setMessageSink({});
        WindowEditorMulti::setMessageSink({});
        WriterHooks::reset();
        Settings::setSource({});
        ToolLocator::reset();
        KnownFolders::setCacheRootForTesting(QString());
        GlobalMethodes::resetModuleState();
    }

    // The rows of `path` are listed and nothing is being read.
    static bool showing(const EditorRows& rows, bool busy, const QString& path)
    {
        return !busy && !rows.NodesDisplayed.isEmpty() && rows.Nodes.first()->FilePath == path;
    }
    QPointer<WindowEditorSingleView> openSingleView(const QStringList& paths)
    {
        // The paths are handed over before the window is shown. The list must not be empty,
        // because the wait below asks for paths.first().
        for (const QString& path : paths)
            BatchHandlers::current().addToEditorSingleView(path);
        BatchHandlers::current().showEditorSingleView();
        QPointer<WindowEditorSingleView> w = WindowEditorSingleView::existingInstance();
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. After a
        // timeout the test gets the window as it is, or null, so callers assert on the pointer.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return w && showing(w->rows(), w->isProcessing() || w->threadIsRunning(), paths.first()); }, 15000));
        return w;
    }
    QPointer<WindowEditorMulti> openPerFile(const QString& path)
    {
        BatchHandlers::current().openEditorWindow(path);
        QPointer<WindowEditorMulti> w = GlobalMethodes::InformationWindow.last();
        EXPECT_TRUE(QTest::qWaitFor([&] { return w && w->isVisible() && showing(w->rows(), w->threadIsRunning(), path); },
                                    15000));
        return w;
    }
    static QString tagOf(const QString& file, const QString& tag)
    {
        // With -s3 ExifTool prints the bare value without the tag's name, and trimmed() takes off
        // the line end.
        return TestSupport::exiftoolRead(file, {QStringLiteral("-s3"), tag}).trimmed();
    }

    QTemporaryDir dir;
    SettingsSnapshot settings; // read by the windows as it is at each moment
    QStringList messages;
    int questions = 0;
    UnsavedChangesPrompt::Answer answer = UnsavedChangesPrompt::Answer::DoNotSave;
};
