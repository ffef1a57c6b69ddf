#include "info/RowTextCache.h"

#include "info/RowPainting.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <QTextLayout>

namespace {

// Characters QPainter::drawText treats as more than a glyph (a line break, a tab turned into a
// blank, a text with several lengths): such a text is left to drawText itself.
bool drawTextAlone(const QString& shown)
{
    for (const QChar c : shown) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r' || u == u'\t' || u == 0x9c || u == 0x2028 || u == 0x2029)
            return true;
    }
    return false;
}

bool sameText(const QString& a, const QString& b)
{
    // The model hands out the row's own string, so the same characters are nearly always the
    // same memory: no need to compare a long value character by character.
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

} // namespace

struct RowTextCache::Entry
{
    QString source;
    int width = 0;
    QFont font; // the painter's, which is the widget's font resolved for the device
    int dpi = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;

    QString shown; // the text cut down to the width
    std::unique_ptr<QTextLayout> layout; // none: drawn by drawText
    qreal height = 0;
    qreal naturalWidth = 0;
};

RowTextCache::RowTextCache() = default;
RowTextCache::~RowTextCache() = default;

RowTextCache::Entry& RowTextCache::entryFor(QPainter* painter, int row, int place, int width,
                                            const QFontMetrics& metrics, const QString& text)
{
    const quint64 key = (quint64(quint32(row)) << 8) | quint8(place);
    const QFont& font = painter->font();
    const int dpi = painter->device() ? painter->device()->logicalDpiY() : 0;
    const Qt::LayoutDirection direction = painter->layoutDirection();
    auto found = m_entries.find(key);
    if (found != m_entries.end()) {
        Entry& e = *found->second;
        if (e.width == width && e.dpi == dpi && e.direction == direction && e.font == font && sameText(e.source, text))
            return e;
    } else if (int(m_entries.size()) >= MaxEntries) {
        m_entries.clear();
    }

    auto made = std::make_unique<Entry>();
    Entry& e = *made;
    e.source = text;
    e.width = width;
    e.font = font;
    e.dpi = dpi;
    e.direction = direction;
    e.shown = RowPainting::elided(metrics, text, width);
    ++m_measured;
    if (!drawTextAlone(e.shown) && direction != Qt::RightToLeft) {
        // Laid out as drawText lays out one line: its font, trailing blanks counted, no wrapping.
        e.layout = std::make_unique<QTextLayout>(e.shown, font);
        QTextOption option;
        option.setTextDirection(direction);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        e.layout->setTextOption(option);
        e.layout->setCacheEnabled(true);
        e.layout->beginLayout();
        QTextLine line = e.layout->createLine();
        if (line.isValid()) {
            line.setLineWidth(0x01000000);
            line.setPosition(QPointF(0, 0));
            e.height = line.ascent() + line.descent();
            e.naturalWidth = line.naturalTextWidth();
        }
        e.layout->endLayout();
        if (!line.isValid() || e.layout->lineCount() != 1)
            e.layout.reset();
    }
    m_entries[key] = std::move(made);
    return e;
}

void RowTextCache::draw(QPainter* painter, int row, int place, const QRect& area, const QFontMetrics& metrics,
                        const QString& text)
{
    const Entry& e = entryFor(painter, row, place, area.width(), metrics, text);
    if (!e.layout) {
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, e.shown);
        return;
    }
    if (e.shown.isEmpty())
        return;
    const QRectF box(area);
    const qreal top = box.top() + (box.height() - e.height) / 2;
    // drawText clips to its rectangle only when the text reaches beyond it.
    const bool clip = !box.contains(QRectF(box.left(), top, e.naturalWidth, e.height));
    if (clip) {
        painter->save();
        painter->setClipRect(box, Qt::IntersectClip);
    }
    e.layout->draw(painter, QPointF(box.left(), top));
    if (clip)
        painter->restore();
}
