/*
 * Draws an icon in one colour per mode from an SVG or a bitmap. Both paint and pixmap go through
 * scaledPixmap, which takes the fitted size from actualSize, the shape from drawn and the tint
 * from colourOf, and caches the result. The picture is decoded on first need into a source that
 * clones share, so copies of an icon do not decode it again.
 */
#include "app/TemplateIconEngine.h"

#include "app/NamedPictures.h"

#include <QPainter>
#include <QSvgRenderer>

TemplateIconEngine::TemplateIconEngine(std::shared_ptr<Source> source, const QColor& normal, const QColor& disabled,
                                       const QColor& highlight)
    : m_source(std::move(source)), m_normal(normal), m_disabled(disabled), m_highlight(highlight)
{
}

TemplateIconEngine::TemplateIconEngine(const QPixmap& picture, const QColor& normal, const QColor& disabled,
                                       const QColor& highlight)
    : TemplateIconEngine(std::make_shared<Source>(), normal, disabled, highlight)
{
    // A ready pixmap counts as read, so source() never tries to decode the file bytes, which are
    // not set here.
    m_source->read = true;
    m_source->picture = picture;
    m_source->logical = picture.deviceIndependentSize().toSize();
}

TemplateIconEngine::TemplateIconEngine(const QByteArray& file, const QColor& normal, const QColor& disabled,
                                       const QColor& highlight)
    : TemplateIconEngine(std::make_shared<Source>(), normal, disabled, highlight)
{
    m_source->file = file;
}

TemplateIconEngine::~TemplateIconEngine() = default;

const TemplateIconEngine::Source& TemplateIconEngine::source() const
{
    Source& s = *m_source;
    if (s.read)
        return s;
    // Set before decoding, so bytes that are neither a valid SVG nor a loadable bitmap are tried
    // once and not again at every paint.
    s.read = true;
    auto outline = std::make_unique<QSvgRenderer>(s.file);
    if (outline->isValid()) {
        s.logical = outline->defaultSize();
        s.outline = std::move(outline);
    } else if (s.picture.loadFromData(s.file)) {
        s.logical = s.picture.deviceIndependentSize().toSize();
    }
    s.file.clear();
    return s;
}

QPixmap TemplateIconEngine::drawn(QSize pixels) const
{
    const Source& s = source();
    if (!s.outline) {
        QPixmap small = s.picture.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The size asked for is in real pixels; scaledPixmap sets the screen's ratio itself at the
        // end.
        small.setDevicePixelRatio(1.0);
        return small;
    }
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    s.outline->render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.end();
    return QPixmap::fromImage(image);
}

QColor TemplateIconEngine::colourOf(QIcon::Mode mode) const
{
    switch (mode) {
    case QIcon::Disabled: return m_disabled;
    case QIcon::Active:
    case QIcon::Selected: return m_highlight;
    case QIcon::Normal: break;
    }
    return m_normal;
}

QSize TemplateIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    const QSize logical = source().logical;
    if (logical.isEmpty())
        return {};
    // Fits the picture in the box with its proportions kept, enlarging small ones too: a 20x10
    // picture asked for at 16x16 gives 16x8.
    return logical.scaled(size, Qt::KeepAspectRatio).boundedTo(size);
}

QPixmap TemplateIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    const QSize logical = actualSize(size, mode, state);
    if (logical.isEmpty())
        return {};
    // From logical to real pixels: 16x8 at a scale of 1.5 becomes 24x12. A very flat picture at a
    // small scale could round to zero, hence the minimum of one pixel.
    const QSize pixels = (QSizeF(logical) * scale).toSize().expandedTo(QSize(1, 1));
    // The scale is left out of the key on purpose: 16x8 at scale 2 and 32x16 at scale 1 need the
    // same pixels and share one entry.
    const QString key = QStringLiteral("%1x%2/%3").arg(pixels.width()).arg(pixels.height()).arg(int(mode));
    auto made = m_made.constFind(key);
    if (made == m_made.constEnd()) {
        made = m_made.insert(key, NamedPictures::tinted(drawn(pixels), colourOf(mode)));
    }
    // The ratio goes on a copy, because the cached entry may serve another scale next time.
    QPixmap result = *made;
    result.setDevicePixelRatio(scale);
    return result;
}

QPixmap TemplateIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1.0);
}

void TemplateIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap picture = scaledPixmap(rect.size(), mode, state, scale);
    if (picture.isNull())
        return;
    const QSize logical = picture.deviceIndependentSize().toSize();
    // Centres the fitted picture in the space left over: 16x8 in a 16x16 rectangle starts 4 below
    // its top.
    const QRect centred(rect.x() + (rect.width() - logical.width()) / 2, rect.y() + (rect.height() - logical.height()) / 2,
                        logical.width(), logical.height());
    painter->drawPixmap(centred, picture);
}

QIconEngine* TemplateIconEngine::clone() const
{
    return new TemplateIconEngine(m_source, m_normal, m_disabled, m_highlight);
}

QString TemplateIconEngine::key() const
{
    return QStringLiteral("QuorvelTemplateIcon");
}
