#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStyleOptionViewItem>

class QFontMetrics;
class QPainter;
class QStyle;
class RowTextCache;

// Painting both metadata lists (information and editor) share: the style's row background,
// the colours of a row's texts, its heading and cut-down texts.
namespace RowPainting {

inline constexpr int HeadingPixelSize = 16;

// Eliding lays out the whole text, and a value can be a text block of hundreds of kilobytes:
// only the start that could ever fit is handed over. Printing characters are at least a pixel
// wide, so the cut does not show; the ellipsis keeps telling that there is more.
QString elided(const QFontMetrics& metrics, const QString& text, int width);

// The base font in 16 px bold.
QFont headingFont(const QFont& base);

// The style paints the row's background and selection from an option already filled in for
// the row; its text and the `drop`ped features are the delegate's own. Returns the style used.
QStyle* drawBackground(QPainter* painter, QStyleOptionViewItem background,
                       QStyleOptionViewItem::ViewItemFeatures drop);

// The pen for a row's main texts, and for the greyed ones (the same as the main one while the
// row is selected).
struct Colours
{
    QColor normal;
    QColor dimmed;
};
Colours colours(const QStyleOptionViewItem& option);

// A heading row: its group name, elided, left in `area` in the heading font; drawn from the
// texts measured for `row`.
void drawHeading(QPainter* painter, const QRect& area, const QFont& base, const QColor& pen, const QString& name,
                 RowTextCache& texts, int row);

// Where a row's texts are kept in its RowTextCache.
enum TextPlace { HeadingText, NameText, ValueText };

} // namespace RowPainting
