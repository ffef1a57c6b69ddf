/*
 * Test bodies drive real editor windows through the handlers a batch uses, then wait in a running
 * event loop until the rows are in and look them up by tag name. Set-up installs a shell script in
 * place of ExifTool before any window opens. Tests and script share only files in the test folder:
 * the script logs each start and checks for flag files then, so a flag set during a run takes
 * effect from the next one.
 */
#pragma once

#include "app/Settings.h"
#include "batch/BatchHandlers.h"
#include "batch/WriterHooks.h"
#include "editor/EditorCommands.h"
#include "editor/EditorListView.h"
#include "editor/EditorRowModel.h"
#include "editor/ReadingWorker.h"
#include "app/GlobalMethodes.h"
#include "editor/UnsavedChangesPrompt.h"
#include "editor/per_file/WindowEditorMulti.h"
#include "editor/single_view/EditorSingleViewServices.h"
#include "editor/single_view/WindowEditorSingleView.h"
#include "platform/ProgressWheel.h"
#include "platform/KnownFolders.h"
#include "platform/ToolLocator.h"
#include "support/SaveAndWait.h"
#include "support/TestSupport.h"
#include "editor/BothEditorsFixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace TestSupport;
using namespace Qt::StringLiterals;

namespace {

// ExifTool behind a wrapper that counts its runs and can be made slow, hanging (the wrapper
// becomes a long sleep, its pid noted) or missing, so the tests see exactly when the window
// runs it and what becomes of the child. Three photos with an Artist and a Title of their own.
class EditorWindowTest : public BothEditorsTest
{
protected:
    void SetUp() override
    {
        BothEditorsTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's own function, so it has
        // to be checked here.
        if (IsSkipped() || HasFatalFailure())
            return;
        wrapper = dir.filePath(u"exiftool-counting"_s);
        QFile script(wrapper);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        const QString real = QStandardPaths::findExecutable(u"exiftool"_s);
        // The two exec calls replace the shell, so the pid noted is that of the sleep itself and
        // ExifTool's exit code reaches the window unchanged. Passing all five paths in one arg()
        // call keeps a "%2" inside a path from being substituted.
        script.write(u"#!/bin/sh\n"
                     "printf '%s\\n' \"$*\" >> '%1'\n"
                     "if [ -f '%2' ]; then sleep 0.8; fi\n"
                     "if [ -f '%3' ]; then echo $$ > '%4'; exec sleep 30; fi\n"
                     "exec '%5' \"$@\"\n"_s
                         .arg(runsFile(), flag(u"slow"_s), flag(u"hang"_s), dir.filePath(u"pid"_s), real)
                         .toUtf8());
        // Closing flushes the script; a file still open for writing may also refuse to run.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ToolLocator::setPath(Tool::ExifTool, wrapper);

        for (int i = 0; i < 3; ++i) {
            const QString path = makeImage(dir.filePath(u"photo%1.jpg"_s.arg(i)), QSize(120, 80));
            ASSERT_FALSE(path.isEmpty());
            ASSERT_EQ(exiftoolWrite(path, {u"-EXIF:Artist=Artist %1"_s.arg(i), u"-XMP:Title=Title %1"_s.arg(i)}), 0);
            files << path;
        }
    }

    QString runsFile() const { return dir.filePath(u"runs.txt"_s); }
    QString flag(const QString& name) const { return dir.filePath(name + u".flag"_s); }
    void setFlag(const QString& name, bool on)
    {
        QFile f(flag(name));
        if (on)
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        else
            f.remove();
    }
    int runs() const
    {
        QFile f(runsFile());
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        // The log ends in a newline, so two runs split into three parts, the last one empty and
        // skipped.
        return static_cast<int>(QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts).size());
    }

    // As the batch driver's edit page hands files over with "Open files in one window".
    QPointer<WindowEditorSingleView> batch(const QStringList& paths)
    {
        for (const QString& path : paths)
            BatchHandlers::current().addToEditorSingleView(path);
        BatchHandlers::current().showEditorSingleView();
        // Returns without waiting for the read; call waitShown before touching rows.
        return WindowEditorSingleView::existingInstance();
    }
    // As the batch driver's edit page hands one file over with "Open files in multiple windows".
    QPointer<WindowEditorMulti> perFile(const QString& path)
    {
        BatchHandlers::current().openEditorWindow(path);
        QPointer<WindowEditorMulti> w = GlobalMethodes::InformationWindow.last();
        // EXPECT, because ASSERT cannot be used in a function that returns a value; callers must
        // check the pointer themselves.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return w && w->isVisible() && !w->threadIsRunning() && !w->rows().Nodes.isEmpty(); }, 15000));
        return w;
    }
    static bool settled(const WindowEditorSingleView* w)
    {
        // Before a read starts, isProcessing is already true while no thread runs, so neither test
        // alone is enough.
        return w && !w->isProcessing() && !w->threadIsRunning() && !w->isSaving();
    }
    static bool waitShown(const QPointer<WindowEditorSingleView>& w, const QString& path)
    {
        return QTest::qWaitFor(
            [&] {
                // Comparing the path keeps the previous file's rows from passing; a file without
                // rows times out.
                return settled(w) && !w->rows().Nodes.isEmpty() && w->rows().Nodes.first()->FilePath == path;
            },
            15000);
    }
    static ExifDataNodesPtr row(const EditorRows& rows, const QString& group, const QString& name)
    {
        for (const ExifDataNodesPtr& r : rows.Nodes) {
            // Headings carry the group's name in Data too, so they are skipped.
            if (!r->isTitle && r->Group == group && r->Data == name)
                return r;
        }
        return {};
    }
    static int displayedRowOf(const EditorRows& rows, const QString& name)
    {
        // Model indexes count displayed rows: with "EXIF", "Artist" showing, Artist gives 1. A
        // filtered-out tag gives -1.
        for (int i = 0; i < rows.NodesDisplayed.size(); ++i) {
            if (!rows.NodesDisplayed[i]->isTitle && rows.NodesDisplayed[i]->Data == name)
                return i;
        }
        return -1;
    }

    QString wrapper;
    QStringList files;
};

} // namespace
