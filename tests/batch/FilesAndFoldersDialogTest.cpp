// The open dialog takes files and folders in one selection.
#include "batch/FilesAndFoldersDialog.h"

#include <QAbstractItemView>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

TEST(FilesAndFoldersDialog, OpenTakesSelectedFilesAndFoldersTogether)
{
    // Two files and one folder make three entries, of which one file and the folder get selected.
    // The file left out, a.jpg, shows that the result is the selection and not the folder's whole
    // content.
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("holiday"));
    for (const char* name : {"a.jpg", "b.jpg"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    FilesAndFoldersDialog dialog(nullptr, dir.path());
    dialog.show();
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::ExtendedSelection);
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_TRUE(model);
    // The folder's entries arrive from the model's own thread.
    QElapsedTimer waited;
    waited.start();
    // Waiting through qWait keeps the event loop running, without which the model's entries would
    // not reach the view. The loop gives up after five seconds, and the assertion below then
    // reports the missing entries.
    while (view->model()->rowCount(view->rootIndex()) < 3 && waited.elapsed() < 5000)
        QTest::qWait(20);
    ASSERT_EQ(view->model()->rowCount(view->rootIndex()), 3);

    QItemSelection selection;
    for (int row = 0; row < 3; ++row) {
        // Indexes come from the view's own model, which may be a proxy over the file system model;
        // a selection must use indexes of the model the view shows.
        const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
        const QString name = index.data().toString();
        if (name == QLatin1String("holiday") || name == QLatin1String("b.jpg"))
            selection.select(index, index);
    }
    view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    QStringList chosen = dialog.chosen();
    // The order of the selection is not part of the promise, so the paths are sorted before
    // comparing.
    chosen.sort();
    EXPECT_EQ(chosen, (QStringList{dir.filePath(QStringLiteral("b.jpg")), dir.filePath(QStringLiteral("holiday"))}));
}
