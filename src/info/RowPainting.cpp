/*
 * Paints what rows of the metadata lists share, keeping no state of its own. The background goes
 * first, as the style's fill would cover texts already drawn. Heading texts go through
 * RowTextCache, which calls back into elided when it must measure anew.
 */
#include "info/RowPainting.h"

#include "info/RowTextCache.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QWidget>

namespace RowPainting {

QString elided(const QFontMetrics& metrics, const QString& text, int width)
{
    // At width 100 a longer text is cut to 116 characters; a negative width counts as 0.
    const qsizetype enough = qMax(0, width) + 16;
    if (text.size() <= enough)
        return metrics.elidedText(text, Qt::ElideRight, width);
    return metrics.elidedText(text.left(enough) + QChar(0x2026), Qt::ElideRight, width);
}

QFont headingFont(const QFont& base)
{
    QFont font = base;
    font.setPixelSize(HeadingPixelSize);
    font.setBold(true);
    return font;
}

QStyle* drawBackground(QPainter* painter, QStyleOptionViewItem background, QStyleOptionViewItem::ViewItemFeatures drop)
{
    background.text.clear();
    background.features &= ~drop;
    const QWidget* widget = background.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
    return style;
}

Colours colours(const QStyleOptionViewItem& option)
{
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette& palette = option.palette;
    // Taken from the active group even when the window has lost focus, so the text colour stays
    // the same.
    const QColor normal = palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text);
    return {normal, selected ? normal : palette.color(QPalette::Disabled, QPalette::WindowText)};
}

void drawHeading(QPainter* painter, const QRect& area, const QFont& base, const QColor& pen, const QString& name,
                 RowTextCache& texts, int row)
{
    const QFont font = headingFont(base);
    // Set before drawing, as the cache compares and lays out with the painter's own font.
    painter->setFont(font);
    painter->setPen(pen);
    texts.draw(painter, row, HeadingText, area, QFontMetrics(font), name);
}

} // namespace RowPainting
