#include "batch/InitiateBatch.h"

#include "app/App.h"
#include "app/GlobalMethodes.h"
#include "app/GlobalProperties.h"
#include "batch/BatchDialogs.h"
#include "batch/BatchHandlers.h"
#include "batch/BatchPlan.h"
#include "batch/DestinationWriter.h"
#include "batch/MainWindowOptions.h"
#include "batch/WindowProgress.h"
#include "batch/WriteReport.h"
#include "batch/WriterBatch.h"
#include "batch/WriterHooks.h"
#include "platform/EventLoopYield.h"
#include "platform/SystemLog.h"

#include <QFileInfo>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QProgressBar>

#include <exception>

namespace GlobalMethodes {

namespace {

// One batch at a time: a list handed over while a batch runs (the launch or import timer
// firing during a yield) waits here and runs when the running batch has ended.
bool batchRunning = false;
QList<QStringList>& waitingBatches()
{
    static QList<QStringList> waiting;
    return waiting;
}

WindowProgress* showSheet()
{
    QWidget* parent = MainWindowOptions::sheetParent();
    WindowProgress* sheet = WindowProgress::instance(parent);
    sheet->beginBatch();
    sheet->show();
    sheet->raise();
    return sheet;
}

void closeSheet(const QPointer<WindowProgress>& sheet)
{
    if (sheet)
        sheet->closeSheet();
}

// What one batch gathers while its files are handed on.
struct BatchRun
{
    WriterBatch writers;             // what the writer calls of the batch share
    QList<WriteOutcome> outcomes;    // what each writer call came to, in order, for the report
    bool wrote = false;              // a file went to a writer
    std::shared_ptr<void> readAhead; // the information windows' reading, until the last file
};

// Hands file `index` of the batch to what the mode page asks for. Returns false when the user
// cancelled the batch at the information question.
bool handle(BatchPlan::Action action, const QStringList& files, int index, BatchRun& run)
{
    const QString& file = files.at(index);
    const int count = int(files.size());
    BatchHandlers& h = BatchHandlers::current();
    switch (action) {
    case BatchPlan::Action::Copy:
        run.outcomes.append(h.copyAll(run.writers, GlobalProperties::sourceFile, file));
        break;
    case BatchPlan::Action::Remove:
        run.outcomes.append(h.removeAll(run.writers, file));
        break;
    case BatchPlan::Action::Change:
        run.outcomes.append(h.changeAll(run.writers, file));
        break;
    case BatchPlan::Action::AddMetadata:
        run.outcomes.append(h.addMetadataBatch(run.writers, file));
        break;
    case BatchPlan::Action::EditorWindow:
        h.openEditorWindow(file);
        break;
    case BatchPlan::Action::EditorSingleView:
        h.addToEditorSingleView(file);
        break;
    case BatchPlan::Action::InfoSingleView:
        h.addToInfoSingleView(file);
        break;
    case BatchPlan::Action::InfoWindow:
        if (index == 0 && BatchPlan::asksBeforeInfoWindows(count) && !BatchDialogs::current().askManyInfoWindows())
            return false;
        // The files after this one are read while its window is built and painted.
        if (!run.readAhead && h.readInfoWindowsAhead)
            run.readAhead = h.readInfoWindowsAhead(files.mid(index));
        h.openInfoWindow(file);
        break;
    case BatchPlan::Action::None:
        break;
    }
    if (BatchPlan::isWrite(action))
        run.wrote = true;
    return true;
}

QString describe(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void runBatch(const QStringList& items)
{
    // The progress sheet comes up before any work. The reveal flag stays down until the last
    // file, so only that file's writer shows the result in the file manager.
    QPointer<WindowProgress> sheet = showSheet();
    ShowInFinderWhenFinished = false;
    EventLoopYield::yieldFor(5);

    // A fresh batch (no folder chosen yet, nothing of the last one's writes) with one look at
    // the folders for all writes; folders among the items become the files in them.
    const DestinationWriter::BatchFolders folders;
    BatchRun run;
    const QStringList files = BatchPlan::expandItems(items);
    const int count = int(files.size());

    // Many separate editor windows are asked for before any opens.
    if (BatchPlan::asksBeforeEditorWindows(MainWindowOptions::current(), count)) {
        switch (BatchDialogs::current().askManyEditorWindows()) {
        case ManyEditorWindowsAnswer::Cancel:
            closeSheet(sheet);
            return;
        case ManyEditorWindowsAnswer::OneWindowInstead:
            MainWindowOptions::chooseOpenOneWindow();
            break;
        case ManyEditorWindowsAnswer::Continue:
            break;
        }
    }

    // The bar counts the files; for a few it only shows that work goes on.
    const BatchPlan::Bar bar = BatchPlan::barFor(count);
    if (sheet)
        sheet->setBar(bar.maximum, bar.busy);

    // Each file in turn, by the mode page as it is now. An error that escapes a writer or a
    // window ends that file only.
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        // A quit asked for meanwhile: the file before is complete, this one and the rest stay
        // untouched.
        if (App::quitPending()) {
            closeSheet(sheet);
            return;
        }
        const QString& file = files.at(i);
        if (i == count - 1)
            ShowInFinderWhenFinished = true;
        const BatchPlan::Action action = BatchPlan::actionFor(MainWindowOptions::current());
        if (sheet) {
            // A file that only joins a window's list takes no time: its line is shown as often as
            // the screen can show it, not painted once a file.
            sheet->setPace(BatchPlan::isHandOver(action) ? WindowProgress::Pace::ScreenFrames
                                                         : WindowProgress::Pace::EveryFile);
            sheet->setFileLine(BatchPlan::progressLabel(i, count, file));
            sheet->setBarValue(i);
        }
        if (sheet && BatchPlan::isWrite(action))
            sheet->catchUpWhileWaiting();
        bool goOn = true;
        try {
            goOn = handle(action, files, i, run);
        } catch (...) {
            ++failures;
            if (BatchPlan::isWrite(action))
                run.wrote = true;
            SystemLog::write(QStringLiteral("batch: ") + file + QStringLiteral(": ") + describe(std::current_exception()));
        }
        if (!goOn) {
            // "Cancel" at the information question ends the batch here.
            closeSheet(sheet);
            return;
        }
        if (sheet)
            sheet->repaintFileLine();
        // Repaints and clicks waiting are served; nothing else makes the next file wait.
        EventLoopYield::serve();
        if (sheet)
            sheet->requestBarRepaint();
    }

    run.readAhead.reset();

    // The batch's own last words are painted at once again.
    if (sheet)
        sheet->setPace(WindowProgress::Pace::EveryFile);

    // The single-view windows show what they gathered.
    const MainWindowOptions after = MainWindowOptions::current();
    try {
        if (after.page == 0 && after.RadioButtonOpenOneWindow)
            BatchHandlers::current().showEditorSingleView();
        if (after.page == 3 && after.RadioButtonInfoOpenOneWindow)
            BatchHandlers::current().showInfoSingleView();
    } catch (...) {
        ++failures;
        SystemLog::write(QStringLiteral("batch: showing the window: ") + describe(std::current_exception()));
    }

    // Lines of the metadata set that were refused are told once, whatever the outcome.
    if (const QStringList notices = run.writers.notices();
        !notices.isEmpty() && WriterHooks::current().showMessage)
        WriterHooks::current().showMessage(QStringLiteral("Some lines of the metadata file were not used."),
                                           notices.join(QLatin1Char('\n')));

    // How the batch ended. Files the writers could not write are named with ExifTool's words; a
    // one-file batch tells it in a message box, as its sheet closes without a word.
    const WriteReport::Failures failedWrites = WriteReport::failures(count, run.outcomes, failures);
    // A single file the user cancelled the question for needs no word: the sheet just closes.
    if (failedWrites.any() && (count > 1 || failedWrites.failed > 0)) {
        if (count == 1) {
            if (sheet)
                sheet->closeSheet();
            if (WriterHooks::current().showMessage)
                WriterHooks::current().showMessage(QFileInfo(files.first()).fileName()
                                                       + QStringLiteral(" could not be written."),
                                                   failedWrites.singleFileMessage);
        } else if (sheet) {
            sheet->showFailures(failedWrites.headline, failedWrites.details);
        }
        return;
    }
    const BatchPlan::Report report = BatchPlan::reportFor(count, run.wrote, failures);
    if (!sheet)
        return;
    switch (report.ending) {
    case BatchPlan::Ending::ShowResult:
        sheet->showResult(report.text);
        break;
    case BatchPlan::Ending::CloseSilently:
        sheet->closeSheet();
        break;
    case BatchPlan::Ending::FinishAndClose:
        sheet->setFileLine(report.text);
        sheet->closeSheet();
        break;
    }
    // The queue of documents opened from the system is not emptied here: the launch timer took
    // its documents out of it when it handed them over, so later arrivals are kept for it.
}

} // namespace

void InitiateBatch(const QStringList& items)
{
    if (batchRunning) {
        waitingBatches().append(items);
        return;
    }
    batchRunning = true;
    QStringList next = items;
    for (;;) {
        try {
            runBatch(next);
        } catch (...) {
            // Nothing of a batch may keep the next one from running.
            SystemLog::write(QStringLiteral("batch: ") + describe(std::current_exception()));
            if (WindowProgress* sheet = WindowProgress::existingInstance())
                sheet->closeSheet();
        }
        if (waitingBatches().isEmpty() || App::quitPending())
            break;
        next = waitingBatches().takeFirst();
    }
    waitingBatches().clear();
    batchRunning = false;
    if (App::quitPending())
        App::requestQuit();
}

bool isBatchRunning()
{
    return batchRunning;
}

} // namespace GlobalMethodes
