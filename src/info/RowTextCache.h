#pragma once

#include <QFont>
#include <QString>

#include <memory>
#include <unordered_map>

class QFontMetrics;
class QPainter;
class QRect;
class QTextLayout;

// The texts of a list's rows as measured once: for each row and place in the row (its name, its
// value), the text cut down to its width and laid out, kept until the text, the width, the font
// or the direction of the painting changes; so a row painted again (a second paint as the
// window is shown, scrolling back, a selection) draws glyphs already placed instead of shaping
// its texts anew. Painting from it gives the pixels QPainter::drawText(area, Qt::AlignLeft |
// Qt::AlignVCenter, cut-down text) gives in the painter's font and pen.
//
// Nothing needs to be told of a change: an entry is checked against what it was made from at
// every paint. Rows of a list replaced by a search or another file simply miss and are measured.
class RowTextCache
{
public:
    RowTextCache();
    ~RowTextCache();
    RowTextCache(const RowTextCache&) = delete;
    RowTextCache& operator=(const RowTextCache&) = delete;

    // Draws `text`, cut down by RowPainting::elided with `metrics` to the width of `area`, in
    // `area` of row `row`; `place` tells the texts of one row apart.
    void draw(QPainter* painter, int row, int place, const QRect& area, const QFontMetrics& metrics,
              const QString& text);

    int size() const { return int(m_entries.size()); }
    // Texts measured (and laid out) so far: a row painted again from its entry adds nothing.
    int measured() const { return m_measured; }

    // More rows than a screen shows many times over: the oldest are dropped all at once.
    static constexpr int MaxEntries = 2048;

private:
    struct Entry;
    Entry& entryFor(QPainter* painter, int row, int place, int width, const QFontMetrics& metrics, const QString& text);

    std::unordered_map<quint64, std::unique_ptr<Entry>> m_entries;
    int m_measured = 0;
};
