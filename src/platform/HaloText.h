#pragma once

#include <QCache>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QString>

class QPainter;

// Text with a halo (an outline in a second colour), readable on map tiles of any colour. The
// outline is a stroked path, far too dear to build at every paint; each text is drawn once per
// font, colours and pixel ratio into a small picture that later paints only copy. GUI thread only.
class HaloText
{
public:
    static constexpr qreal HaloWidth = 3;

    // Draws `text` in the painter's font with its baseline starting at `baseline`.
    void draw(QPainter& painter, const QPointF& baseline, const QString& text, const QColor& ink,
              const QColor& halo);

    // Pictures made so far (tests: repeated paints make none).
    int pictures() const { return m_built; }

    // The one the maps share.
    static HaloText& shared();

private:
    struct Picture
    {
        QImage image;
        QPointF offset; // from the baseline's start to the picture's top left, in points
    };
    Picture* picture(const QString& text, const QFont& font, const QColor& ink, const QColor& halo, qreal ratio);

    // Labels, pin titles and coordinates of the maps open at once: a few hundred small pictures.
    QCache<QString, Picture> m_pictures{4096}; // cost in KiB
    int m_built = 0;
};
