#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QIconEngine>
#include <QPixmap>

// A template picture (a shape whose colour comes from the palette) as an icon: tinted for each
// mode and drawn at the size a tool bar asks for, made when first asked and kept per size. From
// an outline (SVG) it is drawn at that size; from a picture, scaled down from it. Tinting the
// large pictures whole for every mode in advance cost some 300 KB an icon.
class TemplateIconEngine : public QIconEngine
{
public:
    // Normal, Disabled, Active and Selected take the first, second, third and third colour.
    TemplateIconEngine(const QPixmap& picture, const QColor& normal, const QColor& disabled, const QColor& highlight);
    // `outline` is SVG; `logical` its size in points.
    TemplateIconEngine(const QByteArray& outline, QSize logical, const QColor& normal, const QColor& disabled,
                       const QColor& highlight);

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    QColor colourOf(QIcon::Mode mode) const;
    QPixmap drawn(QSize pixels) const; // the untinted shape at that many pixels

    QPixmap m_picture;
    QByteArray m_outline;
    QSize m_logical;
    QColor m_normal;
    QColor m_disabled;
    QColor m_highlight;
    QHash<QString, QPixmap> m_made; // by pixel size and mode
};
