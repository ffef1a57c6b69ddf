/*
 * Loads pictures by name from the compiled-in resources or a test folder and prepares them for
 * drawing. named() keeps each picture it finds in one shared store, and the accessors for single
 * pictures all go through it. windowIcon() and templateIconNamed() take the raw bytes instead, so
 * they leave no large pixmap in that store. The remaining functions recolour a picture or map part
 * of it onto a rectangle.
 */
#include "app/NamedPictures.h"

#include "app/TemplateIconEngine.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

// Stands outside every namespace because Q_INIT_RESOURCE declares the resource function where it
// is used; inside a namespace it would refer to a different symbol.
static void initPictureResources()
{
    // The pictures live in a static library; make sure their resource table is registered.
    Q_INIT_RESOURCE(pictures);
}

namespace {

// A null picture, not the flag, is what makes named() read again; the flag only marks that the
// entry has been set up.
struct Cache
{
    bool ran = false;
    QPixmap picture;
};

struct Store
{
    QString root; // empty: the compiled-in resources
    int reads = 0;
    QHash<QString, Cache> caches;
};

Store& store()
{
    static Store s;
    // The comma expression runs the registration once, before store() first returns, so no read
    // can come ahead of it.
    static const bool initialised = (initPictureResources(), true);
    Q_UNUSED(initialised);
    return s;
}

QByteArray pictureBytes(const QString& lookupName)
{
    Store& s = store();
    const QString path = s.root.isEmpty() ? QString(QStringLiteral(":/pictures/") + lookupName)
                                          : QString(s.root + QLatin1Char('/') + lookupName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Counts files that could be opened; a missing one returns above and leaves the number as it
    // was.
    ++s.reads;
    return file.readAll();
}

QPixmap readPicture(const QString& lookupName)
{
    const QByteArray data = pictureBytes(lookupName);
    if (data.isEmpty())
        return {};
    // The content decides the format, not the name: bytes that are no valid SVG go to the raster
    // loader, which leaves the pixmap null when it fails too.
    QSvgRenderer renderer(data);
    if (!renderer.isValid()) {
        QPixmap raster;
        raster.loadFromData(data);
        return raster;
    }
    const QSize logical = renderer.defaultSize();
    const qreal ratio = 2.0;
    // Artwork of 24 by 24 gets 48 by 48 pixels here, and the ratio set below makes it report 24 by
    // 24 again.
    QImage image(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, which would show wherever the artwork paints nothing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    image.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(image);
}

} // namespace

namespace NamedPictures {

QPixmap named(const QString& lookupName)
{
    // Creates the entry if needed. The reference stays valid because readPicture() does not touch
    // the hash; an insertion before the last use could move the entry.
    Cache& cache = store().caches[lookupName];
    if (!cache.ran) {
        cache.ran = true;
        cache.picture = QPixmap();
    }
    if (!cache.picture.isNull())
        return cache.picture;
    cache.picture = readPicture(lookupName);
    return cache.picture;
}

QPixmap add() { return named(QStringLiteral("add")); }
QPixmap automodex1() { return named(QStringLiteral("automodex1")); }
QPixmap change() { return named(QStringLiteral("change")); }
QPixmap copy() { return named(QStringLiteral("copy")); }
QPixmap darkmodex1() { return named(QStringLiteral("darkmodex1")); }
QPixmap diskette() { return named(QStringLiteral("diskette")); }
QPixmap edit() { return named(QStringLiteral("edit")); }
QPixmap eraser() { return named(QStringLiteral("eraser")); }
QPixmap fileIcon() { return named(QStringLiteral("fileIcon")); }
QPixmap filter() { return named(QStringLiteral("filter")); }
QPixmap info() { return named(QStringLiteral("info")); }
QPixmap lightmodex1() { return named(QStringLiteral("lightmodex1")); }
QPixmap Quorvel256() { return named(QStringLiteral("Quorvel256.png")); }

QIcon windowIcon()
{
    // Drawn from the outline at each size: the 256-point picture itself, a megabyte at twice its
    // size, is made only for the windows that show it.
    const QByteArray data = pictureBytes(QStringLiteral("Quorvel256.png"));
    // An outline is rendered afresh for each size, while a raster picture is decoded once and
    // scaled down.
    QSvgRenderer renderer(data);
    QPixmap raster;
    if (!renderer.isValid() && !raster.loadFromData(data))
        return {};
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64, 128}) {
        if (!renderer.isValid()) {
            // Keeps the proportions: a picture of 200 by 100 becomes 32 by 16 at side 32.
            icon.addPixmap(raster.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            continue;
        }
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, side, side));
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
QPixmap settings() { return named(QStringLiteral("settings")); }
QPixmap trash128() { return named(QStringLiteral("trash128")); }

QPixmap tinted(const QPixmap& templatePicture, const QColor& colour)
{
    if (templatePicture.isNull())
        return {};
    QImage image = templatePicture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // SourceIn replaces the colour and multiplies its alpha by the picture's, so clear areas stay
    // clear and soft edges stay soft.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // The painter works in logical units, so 48 pixels at ratio 2 are filled by a rectangle of 24.
    painter.fillRect(QRect(QPoint(0, 0), image.size() / image.devicePixelRatio()), colour);
    painter.end();
    return QPixmap::fromImage(image);
}

QIcon templateIcon(const QPixmap& templatePicture, const QPalette& palette)
{
    if (templatePicture.isNull())
        return {};
    // The icon takes ownership of the engine. The colours are read from the palette now, so a
    // later palette change needs a new icon.
    return QIcon(new TemplateIconEngine(templatePicture, palette.color(QPalette::Active, QPalette::WindowText),
                                        palette.color(QPalette::Disabled, QPalette::WindowText),
                                        palette.color(QPalette::Active, QPalette::Highlight)));
}

QIcon templateIconNamed(const QString& lookupName, const QPalette& palette)
{
    const QByteArray data = pictureBytes(lookupName);
    if (data.isEmpty())
        return {};
    return QIcon(new TemplateIconEngine(data, palette.color(QPalette::Active, QPalette::WindowText),
                                        palette.color(QPalette::Disabled, QPalette::WindowText),
                                        palette.color(QPalette::Active, QPalette::Highlight)));
}

void drawMapped(QPainter& painter, const QPixmap& picture, const QRectF& destination, const QRectF& source)
{
    // The size check also guards the divisions below.
    if (picture.isNull() || source.width() <= 0 || source.height() <= 0)
        return;
    const QSizeF logical = picture.deviceIndependentSize();
    const qreal sx = destination.width() / source.width();
    const qreal sy = destination.height() / source.height();
    const QRectF covered = source.intersected(QRectF(QPointF(0, 0), logical));
    if (covered.isEmpty())
        return;
    // A 20-point picture drawn from a 40-point source onto 80 points has a scale of 2 and fills
    // only the first 40 points.
    const QRectF target(destination.left() + (covered.left() - source.left()) * sx,
                        destination.top() + (covered.top() - source.top()) * sy, covered.width() * sx,
                        covered.height() * sy);
    const qreal ratio = picture.devicePixelRatio();
    // drawPixmap() expects its source area in real pixels, so the logical area is multiplied by
    // the ratio.
    const QRectF pixels(covered.left() * ratio, covered.top() * ratio, covered.width() * ratio,
                        covered.height() * ratio);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, picture, pixels);
    painter.restore();
}

void setRootForTesting(const QString& folder)
{
    Store& s = store();
    s.root = folder;
    s.reads = 0;
    // Entries are keyed by name alone, so pictures from the previous root would otherwise still be
    // served.
    s.caches.clear();
}

int readsFromStore()
{
    return store().reads;
}

} // namespace NamedPictures
