#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QStringList>

class ThumbnailLoader;

// One item per file of a thumbnail browser, in the order given: the file name as title and,
// once the loader has decoded it, its thumbnail. Asking for a thumbnail that is not decoded
// yet queues it, so only the items a view actually shows are ever decoded.
class ThumbnailBrowserModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { PathRole = Qt::UserRole + 1, FailedRole };

    explicit ThumbnailBrowserModel(ThumbnailLoader* loader, QObject* parent = nullptr);

    // The files become the data source; every earlier item is discarded.
    void setFiles(const QStringList& files);
    const QStringList& files() const { return m_files; }
    QString fileAt(int row) const;

    static QString titleFor(const QString& path);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void thumbnailReady(const QString& path);

    ThumbnailLoader* m_loader;
    QStringList m_files;
    QStringList m_titles;
    QHash<QString, QList<int>> m_rowsOfPath;
};
