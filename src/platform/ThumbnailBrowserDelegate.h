#pragma once

#include <QStyledItemDelegate>

// Draws one browser cell: the thumbnail fitted into the picture square with a soft shadow,
// the file name under it, and the selection behind both. Its size comes from the zoom only,
// so the view never asks a model for a thumbnail just to measure a cell.
class ThumbnailBrowserDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ThumbnailBrowserDelegate(QObject* parent = nullptr);

    void setZoom(double zoom) { m_zoom = zoom; }
    double zoom() const { return m_zoom; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    double m_zoom = 0.7;
};
