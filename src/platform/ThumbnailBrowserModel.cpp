/*
 * Presents a list of paths as rows and passes picture requests on to the loader. Titles and the
 * path-to-rows table are rebuilt together with the list inside one model reset, so they stay in
 * step with it. When the loader reports a path, the table finds its rows and their change signal
 * makes views ask again.
 */
#include "platform/ThumbnailBrowserModel.h"

#include "platform/ThumbnailLoader.h"

#include <QFileInfo>
#include <QImage>

ThumbnailBrowserModel::ThumbnailBrowserModel(ThumbnailLoader* loader, QObject* parent)
    : QAbstractListModel(parent), m_loader(loader)
{
    connect(m_loader, &ThumbnailLoader::thumbnailReady, this, &ThumbnailBrowserModel::thumbnailReady);
}

void ThumbnailBrowserModel::setFiles(const QStringList& files)
{
    beginResetModel();
    // Decodes already running still report later; a path that is no longer listed is then ignored
    // by thumbnailReady.
    m_loader->clearPending();
    m_files = files;
    m_titles.clear();
    m_titles.reserve(files.size());
    m_rowsOfPath.clear();
    for (int row = 0; row < files.size(); ++row) {
        m_titles.append(titleFor(files.at(row)));
        // A path may occur more than once: listed at rows 0 and 3, it maps to both.
        m_rowsOfPath[files.at(row)].append(row);
    }
    endResetModel();
}

QString ThumbnailBrowserModel::fileAt(int row) const
{
    return row >= 0 && row < m_files.size() ? m_files.at(row) : QString();
}

QString ThumbnailBrowserModel::titleFor(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // A path ending in a slash has no file name and is shown whole.
    return name.isEmpty() ? path : name;
}

int ThumbnailBrowserModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_files.size());
}

QVariant ThumbnailBrowserModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_files.size())
        return {};
    const QString& path = m_files.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return m_titles.at(index.row());
    case Qt::ToolTipRole:
    case PathRole:
        return path;
    case Qt::DecorationRole: {
        // This read has a side effect: a picture missing from the cache, even one evicted earlier,
        // is queued again unless it has failed.
        const QImage image = m_loader->thumbnail(path);
        return image.isNull() ? QVariant() : QVariant(image);
    }
    case FailedRole:
        return m_loader->hasFailed(path);
    default:
        return {};
    }
}

Qt::ItemFlags ThumbnailBrowserModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ThumbnailBrowserModel::thumbnailReady(const QString& path)
{
    const auto it = m_rowsOfPath.constFind(path);
    if (it == m_rowsOfPath.constEnd())
        return;
    for (int row : it.value()) {
        const QModelIndex i = index(row);
        emit dataChanged(i, i, {Qt::DecorationRole, FailedRole});
    }
}
