#include "platform/ThumbnailBrowserDelegate.h"

#include "platform/ThumbnailBrowserModel.h"
#include "platform/ThumbnailZoom.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

ThumbnailBrowserDelegate::ThumbnailBrowserDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// Both arguments are ignored, so cells share one size: zoom 0.7 gives a picture side of 166 and a
// cell of 182 by 200.
QSize ThumbnailBrowserDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return ThumbnailZoom::cellSize(m_zoom);
}

void ThumbnailBrowserDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    const int side = ThumbnailZoom::pictureSide(m_zoom);
    const QRect cell = option.rect;
    const QRect square(cell.left() + (cell.width() - side) / 2, cell.top() + ThumbnailZoom::Padding, side, side);
    // QRect::bottom() is the last row inside the square: with a side of 166 and the cell at row 0,
    // the square covers rows 8 to 173 and the title rows 177 to 192.
    const QRect titleRect(cell.left() + 2, square.bottom() + 4, cell.width() - 4, ThumbnailZoom::TitleHeight - 2);
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);

    if (selected) {
        QColor back = palette.color(QPalette::Highlight);
        back.setAlpha(70);
        painter->setPen(Qt::NoPen);
        painter->setBrush(back);
        painter->drawRoundedRect(square.adjusted(-5, -5, 5, 5), 6, 6);
    }
    if (option.state & QStyle::State_HasFocus) {
        // A keyboard user must see that the arrows now move through the pictures: the chosen
        // picture looks the same whether the browser has the focus or not.
        painter->setPen(QPen(palette.color(QPalette::Active, QPalette::Highlight), 2));
        painter->setBrush(Qt::NoBrush);
        // A pen 2 wide straddles its path, so moving the outline in by 1 keeps the stroke within
        // the tint's edge.
        painter->drawRoundedRect(QRectF(square.adjusted(-5, -5, 5, 5)).adjusted(1, 1, -1, -1), 6, 6);
    }

    const QImage image = index.data(Qt::DecorationRole).value<QImage>();
    if (!image.isNull()) {
        // Small pictures are enlarged too: 64 by 32 in a side of 166 becomes 166 by 83.
        const QSize fitted = image.size().scaled(side, side, Qt::KeepAspectRatio);
        const QRect target(square.left() + (side - fitted.width()) / 2, square.top() + (side - fitted.height()) / 2,
                           fitted.width(), fitted.height());
        // Shadowed style: a soft dark edge under and right of the picture.
        for (int i = 3; i >= 1; --i) {
            painter->setPen(Qt::NoPen);
            // The farthest layer is the faintest: alpha 22 at offset (2, 3), 44 at (2, 2), 66 at
            // (1, 1), so the overlap darkens towards the picture.
            painter->setBrush(QColor(0, 0, 0, 22 * (4 - i)));
            painter->drawRect(target.translated(i / 2 + 1, i));
        }
        painter->drawImage(target, image);
    } else if (index.data(ThumbnailBrowserModel::FailedRole).toBool()) {
        // No picture to show: the file type's icon stands in.
        static QFileIconProvider provider;
        const QString path = index.data(ThumbnailBrowserModel::PathRole).toString();
        const QIcon icon = provider.icon(QFileInfo(path));
        const int iconSide = qMax(16, side * 2 / 3);
        icon.paint(painter, QRect(square.center() - QPoint(iconSide / 2, iconSide / 2), QSize(iconSide, iconSide)));
    } else {
        // Still decoding: a quiet frame keeps the grid steady.
        QColor frame = palette.color(QPalette::Mid);
        frame.setAlpha(90);
        painter->setPen(QPen(frame, 1, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(square.adjusted(side / 6, side / 6, -side / 6, -side / 6));
    }

    const QString title = index.data(Qt::DisplayRole).toString();
    QFont font = option.font;
    // A font sized in pixels reports a point size of -1 and so gets 7 here.
    font.setPointSizeF(qMax(7.0, font.pointSizeF() - 1.0));
    painter->setFont(font);
    const QFontMetrics metrics(font);
    const QString elided = metrics.elidedText(title, Qt::ElideMiddle, titleRect.width() - 8);
    if (selected) {
        // Eliding left 8 pixels of the title width free, so the pill with its 10 extra is at most
        // 2 wider than the title and still fits the cell.
        const int w = metrics.horizontalAdvance(elided) + 10;
        const QRect pill(titleRect.center().x() - w / 2, titleRect.top(), w, titleRect.height());
        painter->setPen(Qt::NoPen);
        painter->setBrush(palette.color(QPalette::Highlight));
        painter->drawRoundedRect(pill, pill.height() / 2.0, pill.height() / 2.0);
        painter->setPen(palette.color(QPalette::HighlightedText));
    } else {
        painter->setPen(palette.color(QPalette::Text));
    }
    painter->drawText(titleRect, Qt::AlignHCenter | Qt::AlignVCenter, elided);
    painter->restore();
}
