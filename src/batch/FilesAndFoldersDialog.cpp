#include "batch/FilesAndFoldersDialog.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QTreeView>

FilesAndFoldersDialog::FilesAndFoldersDialog(QWidget* parent, const QString& startFolder)
    : QFileDialog(parent, QString(), startFolder)
{
    setOption(QFileDialog::DontUseNativeDialog, true);
    setFileMode(QFileDialog::ExistingFiles);
    setAcceptMode(QFileDialog::AcceptOpen);
    setAccessibleName(QStringLiteral("Add Files"));
    // Every file type and folders are welcome; the batch sorts out the rest.
    setNameFilter(QStringLiteral("All files and folders (*)"));
    const QList<QAbstractItemView*> views = findChildren<QAbstractItemView*>();
    for (QAbstractItemView* view : views) {
        if (qobject_cast<QListView*>(view) || qobject_cast<QTreeView*>(view)) {
            if (view->objectName() == QLatin1String("listView") || view->objectName() == QLatin1String("treeView"))
                view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        }
    }
}

void FilesAndFoldersDialog::accept()
{
    // The list and the detail view share one selection; take it in the order the view shows.
    QStringList items;
    if (auto* view = findChild<QTreeView*>(QStringLiteral("treeView")); view && view->selectionModel()) {
        QModelIndexList rows = view->selectionModel()->selectedRows();
        std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
        for (const QModelIndex& row : std::as_const(rows)) {
            const QString path = row.data(QFileSystemModel::FilePathRole).toString();
            if (!path.isEmpty())
                items << path;
        }
    }
    if (items.isEmpty()) {
        // Nothing selected in the view: a name typed into the field goes the usual way.
        QFileDialog::accept();
        m_chosen = selectedFiles();
        return;
    }
    m_chosen = items;
    QDialog::accept();
}

QStringList FilesAndFoldersDialog::choose(const QString& startFolder)
{
    FilesAndFoldersDialog dialog(nullptr, startFolder);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.chosen();
}
