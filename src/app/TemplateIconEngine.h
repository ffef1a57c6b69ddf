#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QIconEngine>
#include <QPixmap>

#include <memory>

class QSvgRenderer;

// A template picture (a shape whose colour comes from the palette) as an icon: tinted for each
// mode and drawn at the size a tool bar asks for, made when first asked and kept per size. From
// an outline (SVG) it is drawn at that size; from a picture, scaled down from it. Tinting the
// large pictures whole for every mode in advance cost some 300 KB an icon.
class TemplateIconEngine : public QIconEngine
{
public:
    // Normal, Disabled, Active and Selected take the first, second, third and third colour.
    TemplateIconEngine(const QPixmap& picture, const QColor& normal, const QColor& disabled, const QColor& highlight);
    // `file` is the picture file's content, an outline (SVG) or a picture; it is read when the
    // icon is first drawn or measured, once for all its sizes and copies, so a window can be
    // built without reading the outlines of its tool bar before it is on the screen.
    TemplateIconEngine(const QByteArray& file, const QColor& normal, const QColor& disabled, const QColor& highlight);
    ~TemplateIconEngine() override;

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    // What the file holds, read once and shared by the copies of the icon.
    struct Source
    {
        QByteArray file;
        bool read = false;
        std::unique_ptr<QSvgRenderer> outline;
        QPixmap picture;
        QSize logical;
    };

    TemplateIconEngine(std::shared_ptr<Source> source, const QColor& normal, const QColor& disabled,
                       const QColor& highlight);
    const Source& source() const;
    QColor colourOf(QIcon::Mode mode) const;
    QPixmap drawn(QSize pixels) const; // the untinted shape at that many pixels

    std::shared_ptr<Source> m_source;
    QColor m_normal;
    QColor m_disabled;
    QColor m_highlight;
    QHash<QString, QPixmap> m_made; // by pixel size and mode
};
