/*
 * Shows one folder's pictures as a grid and reports the chosen paths once. setFolder() gives the
 * browser the same list it keeps in m_files, and the selection methods rely on that: a grid row is
 * used as an index into m_files. Add, activating a picture, Cancel, Escape and closing the window
 * all lead to the finished signal, and m_finished lets only the first of them through.
 */
#include "platform/PhotosPickerWindow.h"

#include "platform/ThumbnailBrowser.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QItemSelection>
#include <QVBoxLayout>

#include <algorithm>

// Qt::Window makes this a top-level window even with a parent, which still owns it and deletes it
// along with itself.
PhotosPickerWindow::PhotosPickerWindow(QWidget* parent, bool singlePicture, const QStringList& nameFilters)
    : QWidget(parent, Qt::Window), m_nameFilters(nameFilters)
{
    setObjectName(QStringLiteral("PhotosPicker"));
    setWindowTitle(QStringLiteral("Photos"));
    setAccessibleName(QStringLiteral("Photos"));
    setWindowModality(Qt::NonModal);

    m_folderLabel = new QLabel(this);
    m_folderLabel->setObjectName(QStringLiteral("LabelFolder"));
    m_folderLabel->setAccessibleName(QStringLiteral("Folder"));
    m_folderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_chooseFolder = new QPushButton(QStringLiteral("Other Folder…"), this);
    m_chooseFolder->setObjectName(QStringLiteral("PushButtonFolder"));
    m_chooseFolder->setAccessibleName(QStringLiteral("Look in another folder"));
    m_chooseFolder->setAutoDefault(false);

    m_browser = new ThumbnailBrowser(this);
    m_browser->setObjectName(QStringLiteral("PickerBrowser"));
    m_browser->setAccessibleName(QStringLiteral("Pictures"));
    m_browser->setSelectionMode(singlePicture ? QAbstractItemView::SingleSelection
                                              : QAbstractItemView::ExtendedSelection);
    m_browser->setZoomValue(0.45);
    m_browser->setFocusPolicy(Qt::StrongFocus);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("PushButtonCancel"));
    m_cancel->setAccessibleName(QStringLiteral("Cancel"));
    m_cancel->setAutoDefault(false);
    m_add = new QPushButton(QStringLiteral("Add"), this);
    m_add->setObjectName(QStringLiteral("PushButtonAdd"));
    m_add->setAccessibleName(QStringLiteral("Add the chosen pictures"));
    m_add->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(m_folderLabel, 1);
    top->addWidget(m_chooseFolder);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_cancel);
    bottom->addWidget(m_add);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_browser, 1);
    layout->addLayout(bottom);

    connect(m_chooseFolder, &QPushButton::clicked, this, &PhotosPickerWindow::chooseFolder);
    connect(m_cancel, &QPushButton::clicked, this, &PhotosPickerWindow::cancel);
    connect(m_add, &QPushButton::clicked, this, &PhotosPickerWindow::add);
    // The activated index is not used: add() takes the whole selection, so Return with three
    // pictures selected hands over three.
    connect(m_browser, &QAbstractItemView::activated, this, [this] { add(); });
    // This connects to the selection model the browser has now. Giving the browser another model
    // would create a new selection model, and the Add button would stop following the selection.
    connect(m_browser->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PhotosPickerWindow::updateAddButton);
    updateAddButton();
}

void PhotosPickerWindow::setFolder(const QString& folder)
{
    m_folder = folder;
    m_folderLabel->setText(QDir::toNativeSeparators(folder));
    const QDir dir(folder);
    m_files.clear();
    // This order becomes the grid's order. A folder that does not exist gives an empty list and so
    // an empty grid.
    const QStringList names = dir.entryList(m_nameFilters, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names)
        m_files.append(dir.filePath(name));
    m_browser->setFiles(m_files);
    m_browser->reloadData();
    m_browser->setAccessibleDescription(QStringLiteral("%1 pictures in %2").arg(m_files.size()).arg(folder));
    // Resetting a model clears its selection without emitting selectionChanged, so the button is
    // updated by hand.
    updateAddButton();
}

// Paths are compared as exact strings, so they must be spelled as files() returns them. Unknown
// paths are skipped; if none is known, the selection ends up empty.
void PhotosPickerWindow::selectFiles(const QStringList& files)
{
    QItemSelection chosen;
    for (const QString& file : files) {
        const int row = int(m_files.indexOf(file));
        if (row >= 0) {
            const QModelIndex index = m_browser->model()->index(row, 0);
            chosen.select(index, index);
        }
    }
    // Applied in one step, so the old selection is replaced without passing through partial ones.
    m_browser->selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect);
    updateAddButton();
}

QStringList PhotosPickerWindow::selectedFiles() const
{
    QList<int> rows;
    const QModelIndexList indexes = m_browser->selectionModel()->selectedIndexes();
    for (const QModelIndex& index : indexes)
        rows.append(index.row());
    // Selected indexes come in no useful order. Choosing row 5 and then row 2 still returns the
    // files of rows 2 and 5, in grid order.
    std::sort(rows.begin(), rows.end());
    QStringList files;
    for (int row : rows)
        files.append(m_files.value(row));
    return files;
}

void PhotosPickerWindow::add()
{
    const QStringList files = selectedFiles();
    // An empty list means a cancelled picking to the receiver, so Add with nothing selected leaves
    // the window open instead of reporting one.
    if (files.isEmpty())
        return;
    finish(files);
}

void PhotosPickerWindow::cancel()
{
    finish({});
}

void PhotosPickerWindow::closeEvent(QCloseEvent* event)
{
    // Already set when finish() is closing the window; otherwise the user closed it, which counts
    // as cancelling.
    if (!m_finished) {
        m_finished = true;
        emit finished({});
    }
    QWidget::closeEvent(event);
}

void PhotosPickerWindow::keyPressEvent(QKeyEvent* event)
{
    // A plain QWidget does not close on Escape as a QDialog does.
    if (event->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PhotosPickerWindow::chooseFolder()
{
    // The dialog runs its own event loop while this non-modal window can be closed and deleted.
    // The pointer is therefore tested before any member is touched; an empty path means the dialog
    // was cancelled.
    QPointer<PhotosPickerWindow> self(this);
    const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Choose a folder of pictures"), m_folder,
                                                             QFileDialog::DontUseNativeDialog);
    if (!self || chosen.isEmpty())
        return;
    setFolder(chosen);
}

void PhotosPickerWindow::updateAddButton()
{
    m_add->setEnabled(!m_browser->selectionModel()->selectedIndexes().isEmpty());
}

void PhotosPickerWindow::finish(const QStringList& files)
{
    if (m_finished)
        return;
    // Set before emitting, because the handler may close this window, and closeEvent() would then
    // report a second, empty pick.
    m_finished = true;
    emit finished(files);
    close();
}
