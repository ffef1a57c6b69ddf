#pragma once

#include "app/WiredTable.h"
#include "batch/WriteOutcome.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class WriterBatch;

// Where the batch sends each file: the four writers, and the windows of the edit and
// information pages. The wiring installs the real writers and windows (WiredTable); tests
// install recorders.
struct BatchHandlers
{
    // The writers are handed what the batch's files share and tell what became of the file,
    // for the batch's report.
    std::function<WriteOutcome(WriterBatch& batch, const QString& source, const QString& file)> copyAll;
    std::function<WriteOutcome(WriterBatch& batch, const QString& file)> removeAll;
    std::function<WriteOutcome(WriterBatch& batch, const QString& file)> changeAll;
    std::function<WriteOutcome(WriterBatch& batch, const QString& file)> addMetadataBatch;

    // Edit page, separate windows: a new per-file editor, appended to the module's list of
    // them with its index as its WindowID, loading the file.
    std::function<void(const QString& file)> openEditorWindow;
    // Edit page, one window: the file joins the single-view editor's files (not shown yet).
    std::function<void(const QString& file)> addToEditorSingleView;
    // After the last file: show the single-view editor and load the first of its files.
    std::function<void()> showEditorSingleView;
    // Information page: likewise, with per-file information windows or the single-view one.
    std::function<void(const QString& file)> openInfoWindow;
    // Before the first information window: the files the batch will hand to openInfoWindow,
    // that one first, so their reading can run ahead of the windows. The batch keeps the handle
    // until its last file is handled (or it ends early).
    std::function<std::shared_ptr<void>(const QStringList& files)> readInfoWindowsAhead;
    std::function<void(const QString& file)> addToInfoSingleView;
    std::function<void()> showInfoSingleView;

    static BatchHandlers& current() { return WiredTable<BatchHandlers>::current(); }
    static void install(BatchHandlers handlers) { WiredTable<BatchHandlers>::install(std::move(handlers)); }
    static void reset() { WiredTable<BatchHandlers>::reset(); }
};
