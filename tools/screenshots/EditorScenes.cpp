/*
 * Photographs the single-view editor twice over the same three tagged photos, first light with an
 * unsaved edit, then dark in remove mode with a tag marked. Files go in through the batch
 * handlers, the scene waits until the first file's rows have arrived, changes them through the
 * list model and saves the picture. The message sink and the answer to the unsaved-changes prompt
 * are replaced for the whole scene and must be put back at its end.
 */
#include "Scenes.h"
#include "ShotList.h"

#include "batch/BatchHandlers.h"
#include "editor/EditorListView.h"
#include "editor/EditorRowModel.h"
#include "editor/UnsavedChangesPrompt.h"
#include "editor/single_view/WindowEditorSingleView.h"
#include "support/InTheApp.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QTest>

namespace Scenes {

namespace {

// Gives the index among the displayed rows, which is what the list model is addressed by, and not
// the index in Nodes. Title rows are passed over even when their text matches; the first match
// wins, and -1 means the name is not displayed.
int displayedRowOf(const EditorRows& rows, const QString& name)
{
    for (int i = 0; i < rows.NodesDisplayed.size(); ++i) {
        if (!rows.NodesDisplayed[i]->isTitle && rows.NodesDisplayed[i]->Data == name)
            return i;
    }
    return -1;
}

} // namespace

void singleViewEditor(ShotList& shots, const QString& work)
{
    if (!shots.needsExifTool())
        return;
    const QDir dir(work);
    TestSupport::InTheApp app(work);
    WindowEditorSingleView::setMessageSink([&shots](const QString& text) { shots.fail(text); });
    // The edit made for the picture is left unsaved when the window closes.
    UnsavedChangesPrompt::setAskerForTesting([](QWidget*) { return UnsavedChangesPrompt::Answer::DoNotSave; });
    QStringList files;
    for (int i = 0; i < 3; ++i) {
        const QString path = TestSupport::makeImage(dir.filePath(QStringLiteral("photo%1.jpg").arg(i)), QSize(120, 80));
        shots.check(TestSupport::exiftoolWrite(path, {QStringLiteral("-EXIF:Artist=Artist %1").arg(i),
                                                      QStringLiteral("-XMP:Title=Title %1").arg(i)}) == 0,
                    QStringLiteral("could not tag ") + path);
        files << path;
    }
    for (int mode : {0, 1}) {
        app.settings.appearanceMode = mode;
        app.settings.showHorizontalDottedLines = mode == 1;
        // As the batch driver's edit page hands files over with "Open files in one window".
        for (const QString& path : files)
            BatchHandlers::current().addToEditorSingleView(path);
        BatchHandlers::current().showEditorSingleView();
        QPointer<WindowEditorSingleView> w = WindowEditorSingleView::existingInstance();
        const bool shown = QTest::qWaitFor(
            [&] {
                // The window pointer is tested first because it turns null if the window is
                // destroyed while events run. The path comparison makes sure that the rows belong
                // to photo0.jpg.
                return w && !w->isProcessing() && !w->threadIsRunning() && !w->rows().Nodes.isEmpty()
                       && w->rows().Nodes.first()->FilePath == files.first();
            },
            15000);
        if (!shots.check(shown, QStringLiteral("the editor did not show ") + files.first()))
            break;
        EditorRowModel* model = w->listModel();
        model->setData(model->index(displayedRowOf(w->rows(), QStringLiteral("Artist"))), QStringLiteral("Edited artist"));
        if (mode == 1) {
            w->setRemoveMode(true);
            model->setData(model->index(displayedRowOf(w->rows(), QStringLiteral("Orientation"))), Qt::Checked,
                           Qt::CheckStateRole);
        }
        w->cocoaListboxSingle()->scrollTo(model->index(displayedRowOf(w->rows(), QStringLiteral("Title"))),
                                          QAbstractItemView::PositionAtCenter);
        shots.save(w, mode ? QStringLiteral("editor-dark") : QStringLiteral("editor-light"), 600);
        w->close();
        (void)QTest::qWaitFor([&] { return !w; }, 3000);
    }
    // When the loop was left early the window is still there, so it is deleted here; delete does
    // nothing with null.
    delete WindowEditorSingleView::existingInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UnsavedChangesPrompt::setAskerForTesting({});
    // The sink holds a reference to shots, so it must not stay installed after the scene returns.
    WindowEditorSingleView::setMessageSink({});
}

} // namespace Scenes
