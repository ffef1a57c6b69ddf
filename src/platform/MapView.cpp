/*
 * Draws a tile map in a widget and turns mouse, wheel and key input into changes of a centre and a
 * zoom. Settled moves go through moveTo, which clamps both, emits the signals and schedules a
 * paint; a glide or a drag writes the centre itself and leaves the accessible description for its
 * end. Painting also drives downloads: paintTiles requests what it lacks and records the addresses
 * it looked up, and the loader's signals are checked against that record before another paint.
 */
#include "platform/MapView.h"

#include "platform/HaloText.h"
#include "platform/MapLabels.h"
#include "platform/MapTileLoader.h"
#include "platform/TileMath.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// Qt reports wheel turns in eighths of a degree, so 120 is the 15 degree notch of an ordinary
// mouse wheel.
constexpr int WheelStep = 120;
constexpr int KeyPanPixels = 64;
// Three levels up, one tile covers eight by eight of the wanted ones, so the enlargement is at
// most eightfold.
constexpr int ParentLevelsTried = 3;

bool isImagery(MapType type)
{
    return type != MapType::Standard;
}

QColor backgroundColour(MapType type)
{
    return isImagery(type) ? QColor(0x2B, 0x3A, 0x4A) : QColor(0xE8, 0xE6, 0xE1);
}

QColor graticuleColour(MapType type)
{
    return isImagery(type) ? QColor(0x80, 0x92, 0xA6) : QColor(0xA6, 0xAE, 0xB8);
}

QColor labelColour(MapType type)
{
    return isImagery(type) ? QColor(0xE8, 0xEE, 0xF4) : QColor(0x44, 0x4C, 0x56);
}

QFont smallFont(const QFont& base)
{
    QFont font = base;
    // A 10 point font gives 8, while an 8 point one would give 6.4 and is held at 7. A font sized
    // in pixels reports -1 and also ends at 7.
    font.setPointSizeF(std::max(7.0, base.pointSizeF() * 0.8));
    return font;
}

} // namespace

// Without a loader the view joins the shared one, so its tiles and retry schedule are common to
// the other views using it. The animation is a child of the view and goes with it.
MapView::MapView(QWidget* parent, const MapTileSource& source, MapTileLoader* loader)
    : QWidget(parent), m_source(source), m_loader(loader ? loader : MapTileLoader::shared()),
      m_animation(new QVariantAnimation(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
    // Qt no longer clears the background with this attribute, so paintEvent has to cover the whole
    // widget; its first fillRect does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Map"));
    // The animation yields just the fraction of the way covered. onAnimationStep turns it into a
    // place, so these values stay the same for every glide.
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(AnimationMilliseconds);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, &MapView::onAnimationStep);
    connect(m_animation, &QVariantAnimation::finished, this, &MapView::onAnimationFinished);
    // Only news about a tile this view shows is worth a paint; a failure again of a tile already
    // drawn as failed changes nothing on screen.
    connect(m_loader, &MapTileLoader::tileArrived, this, [this](const QString& url) {
        if (m_shownTiles.contains(url))
            update();
    });
    connect(m_loader, &MapTileLoader::tileFailed, this, [this](const QString& url) {
        if (m_shownTiles.contains(url) && !m_paintedOffline)
            update();
    });
    // The loader's one schedule for every view: failed tiles are asked for again, and nothing
    // is painted until one of them comes.
    connect(m_loader, &MapTileLoader::retryDue, this, &MapView::retryFailedTiles);
    refreshDescription();
}

MapView::~MapView() = default;

void MapView::setTileSource(const MapTileSource& source)
{
    m_source = source;
    // The new source may offer fewer levels than the old one; moveTo then also recomputes the
    // limits on the centre for the lower zoom.
    if (m_zoom > maximumZoom())
        moveTo(m_center, maximumZoom());
    update();
}

const MapTileSource& MapView::tileSource() const
{
    return m_source;
}

MapTileLoader* MapView::tileLoader() const
{
    return m_loader;
}

void MapView::setMapType(MapType type)
{
    m_type = type;
    update();
}

MapType MapView::mapType() const
{
    return m_type;
}

MapCamera& MapView::camera()
{
    return m_camera;
}

const MapCamera& MapView::camera() const
{
    return m_camera;
}

void MapView::addPin(const MapPin& pin)
{
    // A pin off the globe or not a number at all would reach the tile maths as an integer
    // conversion of NaN or infinity.
    if (!pin.coordinate.isValid())
        return;
    // Pins are appended without a check for duplicates: the same pin added twice is drawn, counted
    // and described twice.
    m_pins.append(pin);
    refreshDescription();
    update();
}

void MapView::removeAllPins()
{
    m_pins.clear();
    refreshDescription();
    update();
}

QList<MapPin> MapView::pins() const
{
    return m_pins;
}

void MapView::setCenter(const GeoCoordinate& center, bool animated)
{
    setCenterAtZoom(center, m_zoom, animated);
}

// Rejects a centre that is not finite before touching anything, so a bad call leaves a running
// glide alone. Otherwise the old glide is stopped first, because stopping it moves the view and
// would overwrite what is set up here.
void MapView::setCenterAtZoom(const GeoCoordinate& center, int zoom, bool animated)
{
    if (!std::isfinite(center.latitude) || !std::isfinite(center.longitude))
        return;
    stopAnimation();
    zoom = std::clamp(zoom, minimumZoom(), maximumZoom());
    // Constrained for the final zoom, not the glide's, so that the place reached is one the view
    // may keep once the zoom has snapped.
    const GeoCoordinate target = constrained(center, zoom);
    // A glide paints some thirty frames. It is worth them in the window the user works in; a map
    // in any other window (the ones a burst of information windows leaves behind, one over the
    // other) jumps, as one nobody can see does.
    if (!animated || !isVisible() || !isActiveWindow()) {
        moveTo(target, zoom);
        return;
    }
    // The glide is drawn at the farther-out of the two zooms, then the zoom snaps.
    m_animationFrom = m_center;
    m_animationTo = target;
    // Going from zoom 12 to 9 drops to 9 at once and glides there; going from 9 to 12 glides at 9
    // and snaps to 12 in onAnimationFinished. Either way fewer tiles are crossed than at the
    // closer zoom.
    m_animationZoom = std::min(m_zoom, zoom);
    m_zoomAfterAnimation = zoom;
    if (m_zoom != m_animationZoom) {
        m_zoom = m_animationZoom;
        emit zoomChanged(m_zoom);
    }
    m_animation->start();
}

GeoCoordinate MapView::center() const
{
    return m_center;
}

// During a glide this is the zoom being drawn, which can be lower than the one the glide ends at.
int MapView::zoom() const
{
    return m_zoom;
}

void MapView::setZoom(int zoom)
{
    stopAnimation();
    moveTo(m_center, zoom);
}

// Climbs from the lowest level until the world is at least as tall as the widget, so the result
// depends on the height and may change on a resize. If the world measures 256 pixels at level 0
// and doubles per level, a view 700 pixels high gets level 2, where it measures 1024. The search
// ends at maximumZoom(), which keeps the lower bound from passing the upper one, as std::clamp
// requires.
int MapView::minimumZoom() const
{
    // Never so far out that the world is shorter than the view.
    int zoom = TileMath::MinZoom;
    while (zoom < maximumZoom() && TileMath::worldSize(zoom) < height())
        ++zoom;
    return zoom;
}

// Wraps the longitude and moves the latitude so that the view's top and bottom edges stay on the
// world. With a world of 1024 pixels and a height of 700, the centre's y must lie between 350 and
// 674. A world no taller than the view leaves no such range and is centred vertically instead.
GeoCoordinate MapView::constrained(const GeoCoordinate& center, int zoom) const
{
    GeoCoordinate result{TileMath::clampLatitude(center.latitude), TileMath::wrapLongitude(center.longitude)};
    const double world = TileMath::worldSize(zoom);
    const double half = height() / 2.0;
    const QPointF p = TileMath::project(result, zoom);
    const double y = world <= 2 * half ? world / 2 : std::clamp(p.y(), half, world - half);
    // The latitude is converted back only if y was moved. Otherwise the rounding of a round trip
    // could make an unmoved centre differ, and moveTo would announce a change.
    if (y != p.y())
        result.latitude = TileMath::unproject(QPointF(p.x(), y), zoom).latitude;
    return result;
}

int MapView::maximumZoom() const
{
    // Clamping a source's own limit to the range TileMath supports keeps maximumZoom() from
    // falling below MinZoom, on which the loop in minimumZoom() relies.
    return std::clamp(m_source.maxZoom, TileMath::MinZoom, TileMath::MaxZoom);
}

bool MapView::isAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

bool MapView::isOffline() const
{
    if (layer().urlTemplate.isEmpty() || !m_loader)
        return true;
    const QList<QString> urls = visibleTileUrls();
    return std::any_of(urls.begin(), urls.end(),
                       [this](const QString& url) { return m_loader->state(url) == MapTileLoader::State::Failed; });
}

void MapView::setShowsScale(bool on)
{
    m_showsScale = on;
    update();
}

bool MapView::showsScale() const
{
    return m_showsScale;
}

void MapView::setShowsZoomControls(bool on)
{
    m_showsZoomControls = on;
    update();
}

bool MapView::showsZoomControls() const
{
    return m_showsZoomControls;
}

void MapView::setShowsCompass(bool on)
{
    m_showsCompass = on;
}

bool MapView::showsCompass() const
{
    return m_showsCompass;
}

void MapView::setShowsPointsOfInterest(bool on)
{
    m_showsPointsOfInterest = on;
}

bool MapView::showsPointsOfInterest() const
{
    return m_showsPointsOfInterest;
}

void MapView::setShowsBuildings(bool on)
{
    m_showsBuildings = on;
}

bool MapView::showsBuildings() const
{
    return m_showsBuildings;
}

QString MapView::describe() const
{
    QString text = QStringLiteral("Map centred on latitude %1, longitude %2, zoom level %3.")
                       .arg(toDecimalDegreesText(m_center.latitude), toDecimalDegreesText(m_center.longitude))
                       .arg(m_zoom);
    if (m_pins.isEmpty())
        return text + QStringLiteral(" No pins.");
    text += m_pins.size() == 1 ? QStringLiteral(" 1 pin:") : QStringLiteral(" %1 pins:").arg(m_pins.size());
    for (qsizetype i = 0; i < m_pins.size(); ++i) {
        const MapPin& pin = m_pins.at(i);
        // The texts are filled in by a single arg call, so a title that itself contains "%2" is
        // kept as it is instead of taking up the latitude.
        text += QStringLiteral(" \"%1\" at latitude %2, longitude %3")
                    .arg(pin.title, toDecimalDegreesText(pin.coordinate.latitude),
                         toDecimalDegreesText(pin.coordinate.longitude));
        // Two pins read as " 2 pins:" followed by the first entry with a semicolon and the second
        // with a full stop.
        text += i + 1 < m_pins.size() ? QStringLiteral(";") : QStringLiteral(".");
    }
    return text;
}

QSize MapView::sizeHint() const
{
    return {260, 267};
}

QSize MapView::minimumSizeHint() const
{
    return {64, 64};
}

const MapTileLayer& MapView::layer() const
{
    return m_source.layerFor(m_type);
}

// Walks the same visibleTiles list as paintTiles, so isOffline and retryFailedTiles judge exactly
// the squares that are painted.
QList<QString> MapView::visibleTileUrls() const
{
    QList<QString> urls;
    const QString& urlTemplate = layer().urlTemplate;
    if (urlTemplate.isEmpty())
        return urls;
    for (const TileMath::PlacedTile& tile : TileMath::visibleTiles(m_center, m_zoom, size()))
        urls.append(TileMath::tileUrl(urlTemplate, tile.key));
    return urls;
}

// Clamps the zoom before constraining the centre, since the permitted latitudes depend on the
// zoom. Callers may therefore pass m_zoom + 1 or - 1 without checking the limits. It does not stop
// a glide; that is up to the caller.
void MapView::moveTo(const GeoCoordinate& requested, int zoom)
{
    zoom = std::clamp(zoom, minimumZoom(), maximumZoom());
    const GeoCoordinate center = constrained(requested, zoom);
    const bool zoomMoved = zoom != m_zoom;
    const bool centreMoved = !(center == m_center);
    // Both members are set before either signal goes out, so a slot that reads center() and zoom()
    // sees the new pair and not a mixture.
    m_center = center;
    m_zoom = zoom;
    if (centreMoved)
        emit centerChanged(m_center);
    if (zoomMoved)
        emit zoomChanged(m_zoom);
    refreshDescription();
    update();
}

// Stops a glide before comparing zooms, because stopping may itself change m_zoom. At a limit the
// clamped zoom equals the current one and nothing is emitted.
void MapView::zoomAbout(int zoom, const QPointF& anchor)
{
    stopAnimation();
    zoom = std::clamp(zoom, minimumZoom(), maximumZoom());
    if (zoom == m_zoom)
        return;
    moveTo(TileMath::zoomedAbout(m_center, m_zoom, zoom, anchor, size()), zoom);
    // Zooming about the middle keeps the place looked at; about another point it moves away.
    const QPointF offset = anchor - QPointF(width() / 2.0, height() / 2.0);
    // The buttons and keys pass the exact middle and so do not report a move by the user; a wheel
    // turn or double click more than half a pixel off it does.
    if (std::abs(offset.x()) > 0.5 || std::abs(offset.y()) > 0.5)
        emit movedByUser();
}

void MapView::stopAnimation()
{
    if (!isAnimating())
        return;
    // Stopping short of the end does not emit finished, so onAnimationFinished will not run and
    // the pending zoom has to be applied here.
    m_animation->stop();
    // Stay where the glide had got to, at the zoom it was heading for.
    moveTo(m_center, m_zoomAfterAnimation);
}

// Interpolates between the two ends in world pixels at the glide's zoom, which makes the movement
// even on screen, where interpolating degrees would not be.
void MapView::onAnimationStep(const QVariant& value)
{
    if (!isAnimating())
        return;
    const double t = value.toDouble();
    const QPointF from = TileMath::project(m_animationFrom, m_animationZoom);
    QPointF to = TileMath::project(m_animationTo, m_animationZoom);
    // The short way round, also across the antimeridian.
    const double world = TileMath::worldSize(m_animationZoom);
    // With a world of 1024 pixels, going from x 1000 to x 20 is a difference of 980, more than
    // half of it. The target becomes 1044 and the glide runs 44 pixels to the right, past the edge
    // at 1024; the longitude is wrapped afterwards.
    if (to.x() - from.x() > world / 2)
        to.rx() -= world;
    else if (from.x() - to.x() > world / 2)
        to.rx() += world;
    GeoCoordinate now = TileMath::unproject(from + (to - from) * t, m_animationZoom);
    now.longitude = TileMath::wrapLongitude(now.longitude);
    // Set directly, without moveTo, so the accessible description is not rebuilt for each frame.
    m_center = now;
    emit centerChanged(m_center);
    update();
}

void MapView::onAnimationFinished()
{
    // The exact target replaces the last interpolated place, which may be off by rounding. As it
    // is announced here, moveTo finds the centre unchanged and does not announce it again unless
    // the limits have moved in the meantime.
    m_center = m_animationTo;
    emit centerChanged(m_center);
    moveTo(m_animationTo, m_zoomAfterAnimation);
}

void MapView::retryFailedTiles()
{
    // A glide requests nothing, as in paintTiles: the tiles it passes would be out of view before
    // they came. Its end triggers a paint, which makes the requests.
    if (!isVisible() || !m_loader || isAnimating())
        return;
    // A view nobody sees asks for nothing. Asking paints nothing: a tile that comes is painted
    // when it arrives, one that fails again leaves the offline view as it is.
    const QList<QString> urls = visibleTileUrls();
    for (const QString& url : urls)
        if (m_loader->state(url) == MapTileLoader::State::Missing)
            m_loader->request(url);
}

void MapView::refreshDescription()
{
    // Comparing first keeps an unchanged text from being set again, as moveTo calls this even when
    // neither centre nor zoom has changed.
    const QString text = describe();
    if (text == accessibleDescription())
        return;
    setAccessibleDescription(text);
}

// Computed from the current width instead of stored, and used alike for painting, for clicks and
// for keeping labels away, so the three agree after a resize. The square ends 8 pixels from the
// right edge.
QRect MapView::zoomInButton() const
{
    return {width() - 30, 8, 22, 22};
}

QRect MapView::zoomOutButton() const
{
    // The upper button ends at 8 + 22 = 30, so starting at 31 leaves a gap of one pixel.
    return {width() - 30, 31, 22, 22};
}

void MapView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Moving to the same place looks idle, but both limits depend on the height: a taller view may
    // need a higher zoom or a centre nearer the equator. During a glide this is left to the moveTo
    // at its end.
    if (!isAnimating())
        moveTo(m_center, m_zoom);
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The buttons are tested before a drag begins, so pressing one does not grab the map. With the
    // controls hidden, the same spot drags as usual.
    if (m_showsZoomControls && zoomInButton().contains(event->position().toPoint())) {
        zoomAbout(m_zoom + 1, QPointF(width() / 2.0, height() / 2.0));
        return;
    }
    if (m_showsZoomControls && zoomOutButton().contains(event->position().toPoint())) {
        zoomAbout(m_zoom - 1, QPointF(width() / 2.0, height() / 2.0));
        return;
    }
    // A glide still running would keep overwriting the centre that the drag sets.
    stopAnimation();
    m_dragging = true;
    m_lastDragPoint = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Measured from the previous event, not from the press, because m_center has already taken up
    // the earlier part of the drag.
    const QPointF delta = event->position() - m_lastDragPoint;
    m_lastDragPoint = event->position();
    // The zoom stays as it is, so only the centre is constrained. The description is left to
    // mouseReleaseEvent, which spares rebuilding it with each mouse event.
    m_center = constrained(TileMath::panned(m_center, m_zoom, delta), m_zoom);
    emit centerChanged(m_center);
    emit movedByUser();
    update();
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    setCursor(Qt::OpenHandCursor);
    refreshDescription();
}

void MapView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        zoomAbout(m_zoom + 1, event->position());
}

// Collects small turns, as touchpads send them, until they make a full step. Three events of 50
// add up to 150: one step, with 30 kept for later. Division truncates towards zero, so -150
// likewise gives one step back and keeps -30.
void MapView::wheelEvent(QWheelEvent* event)
{
    m_wheelRemainder += event->angleDelta().y();
    const int steps = m_wheelRemainder / WheelStep;
    m_wheelRemainder -= steps * WheelStep;
    if (steps != 0)
        zoomAbout(m_zoom + steps, event->position());
    // Accepted even when no step was completed, so that a surrounding scroll area does not scroll
    // with the part turns.
    event->accept();
}

void MapView::keyPressEvent(QKeyEvent* event)
{
    const QPointF middle(width() / 2.0, height() / 2.0);
    QPointF pan;
    switch (event->key()) {
    case Qt::Key_Left:
        // The offset has the sense of a mouse drag: the map's content shifts right by 64 pixels,
        // which brings what lies to the west into view.
        pan = {KeyPanPixels, 0};
        break;
    case Qt::Key_Right:
        pan = {-KeyPanPixels, 0};
        break;
    case Qt::Key_Up:
        pan = {0, KeyPanPixels};
        break;
    case Qt::Key_Down:
        pan = {0, -KeyPanPixels};
        break;
    case Qt::Key_Plus:
    // On many keyboards plus is the shifted equals key; taking both lets it zoom without Shift.
    case Qt::Key_Equal:
        zoomAbout(m_zoom + 1, middle);
        return;
    case Qt::Key_Minus:
        zoomAbout(m_zoom - 1, middle);
        return;
    default:
        // The base class leaves a key it does not use unaccepted, so it can still reach the parent
        // window.
        QWidget::keyPressEvent(event);
        return;
    }
    // Stopped before m_zoom is read below, since stopping can change it.
    stopAnimation();
    moveTo(TileMath::panned(m_center, m_zoom, pan), m_zoom);
    emit movedByUser();
}

// Works out the sizes of the scale bar and footer before anything is painted, because the
// graticule has to keep its labels clear of both. It measures with smallFont; the functions that
// paint these parts must use the same font or the text will not fit its box.
MapView::Overlay MapView::overlay(bool offline) const
{
    Overlay o;
    const QFont font = smallFont(this->font());
    const QFontMetrics metrics(font);
    if (m_showsScale) {
        // A third of the width, held between 40 and 120 pixels: a view 260 wide allows 86, one 90
        // wide still allows 40.
        const int maxPixels = std::max(40, std::min(120, width() / 3));
        o.scale = TileMath::scaleBar(TileMath::metresPerPixel(m_center.latitude, m_zoom), maxPixels);
        // The box fits the wider of bar and label, with 4 pixels on each side.
        if (o.scale.pixels > 0)
            o.scaleBox = QRect(4, 5, std::max(o.scale.pixels, metrics.horizontalAdvance(o.scale.label)) + 8,
                               metrics.height() + 12);
    }
    o.attribution = layer().attribution;
    if (offline) {
        o.status = layer().urlTemplate.isEmpty() ? QStringLiteral("No map tiles") : QStringLiteral("Offline");
        o.status += QStringLiteral(" \u00B7 ") + toDecimalDegreesText(m_center);
    }
    if (!o.attribution.isEmpty() || !o.status.isEmpty()) {
        // Credit and status share a line only if 16 pixels remain between them. Texts of 150 and
        // 120 pixels need 286, so a view 260 wide gives them two lines.
        const bool together = o.attribution.isEmpty() || o.status.isEmpty()
            || metrics.horizontalAdvance(o.attribution) + metrics.horizontalAdvance(o.status) + 16 <= width();
        o.footerLines = together ? 1 : 2;
        o.footerLineHeight = metrics.height() + 2;
    }
    return o;
}

void MapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColour(m_type));
    const bool offline = isOffline();
    // Remembered for the tileFailed handler, which need not ask for a paint when the offline view
    // is already on screen.
    m_paintedOffline = offline;
    const Overlay o = overlay(offline);
    // Lines first: where tiles arrive they cover them, where none do the graticule shows.
    paintGraticule(painter, o, false);
    paintTiles(painter);
    // The second pass writes only the labels, over whatever tiles there are; drawn in the first
    // pass they would be covered.
    if (offline)
        paintGraticule(painter, o, true);
    paintPins(painter, offline);
    paintScaleBar(painter, o);
    paintZoomControls(painter);
    paintFooter(painter, o);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

// Draws each visible square from memory, or else requests it and fills in with an enlarged part of
// a coarser tile. Repeating the request on each paint does no harm, as the loader ignores tiles
// already on their way or recently failed.
void MapView::paintTiles(QPainter& painter)
{
    // Cleared before the early return too: with no layer to draw, news about the previous one's
    // tiles must not cause a paint.
    m_shownTiles.clear();
    const QString& urlTemplate = layer().urlTemplate;
    if (urlTemplate.isEmpty() || !m_loader)
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool fetch = !isAnimating() && isVisible();
    for (const TileMath::PlacedTile& tile : TileMath::visibleTiles(m_center, m_zoom, size())) {
        const QRect target(tile.topLeft, QSize(TileMath::TileSize, TileMath::TileSize));
        const QString url = TileMath::tileUrl(urlTemplate, tile.key);
        // Recorded before it is known whether the image is there, as the arrival of a missing tile
        // is what has to trigger the next paint.
        m_shownTiles.insert(url);
        const QImage image = m_loader->tile(url);
        if (!image.isNull()) {
            painter.drawImage(target, image);
            continue;
        }
        if (fetch)
            m_loader->request(url);
        // Meanwhile a coarser tile already in memory, enlarged, beats an empty square.
        for (int up = 1; up <= ParentLevelsTried && tile.key.z - up >= 0; ++up) {
            const TileMath::TileKey parent{tile.key.z - up, tile.key.x >> up, tile.key.y >> up};
            const QString parentUrl = TileMath::tileUrl(urlTemplate, parent);
            // Coarser tiles are looked up but not requested. Recording them still lets the view
            // improve if one arrives at another view's request.
            m_shownTiles.insert(parentUrl);
            const QImage coarse = m_loader->tile(parentUrl);
            if (coarse.isNull())
                continue;
            // For tile x 13, y 6 and up = 2 the parent is x 3, y 1. A parent image 256 pixels wide
            // has parts of 64, and the low two bits, 13 & 3 = 1 and 6 & 3 = 2, select the part at
            // (64, 128).
            const int part = coarse.width() >> up;
            const int mask = (1 << up) - 1;
            const QRect source((tile.key.x & mask) * part, (tile.key.y & mask) * part, part, part);
            painter.drawImage(target, coarse, source);
            break;
        }
    }
}

// Runs once for the lines and once for the labels, with the same arithmetic, so that each label
// lands beside its line.
void MapView::paintGraticule(QPainter& painter, const Overlay& o, bool labels)
{
    const QSize view = size();
    const double world = TileMath::worldSize(m_zoom);
    const double degreesAcross = std::min(360.0, view.width() * 360.0 / world);
    const double step = TileMath::graticuleStep(degreesAcross);
    const GeoCoordinate topLeft = TileMath::fromView(QPointF(0, 0), m_center, m_zoom, view);
    const GeoCoordinate bottomRight = TileMath::fromView(QPointF(view.width(), view.height()), m_center, m_zoom, view);
    // The world's square may end inside the view when zoomed far out.
    const double worldTop = view.height() / 2.0 - TileMath::project(m_center, m_zoom).y();
    const int lineTop = std::max(0, int(std::lround(worldTop)));
    const int lineBottom = std::min(view.height(), int(std::lround(worldTop + world)));

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor lineColour = graticuleColour(m_type);
    const QColor textColour = labelColour(m_type);
    const QColor halo = isImagery(m_type) ? QColor(0, 0, 0, 160) : QColor(255, 255, 255, 200);
    painter.setFont(smallFont(font()));
    const QFontMetrics metrics(painter.font());
    // Areas no label may touch. If there is no scale bar its box is a null rectangle, which
    // intersects nothing.
    QList<QRect> taken{o.scaleBox};
    if (m_showsZoomControls)
        taken << zoomInButton().united(zoomOutButton());
    // Controls a window lays on the map (the map type's buttons) would cover labels: none is
    // written under one.
    QList<QRect> controls;
    for (const QObject* child : children()) {
        if (const auto* control = qobject_cast<const QWidget*>(child); control && control->isVisible())
            controls << control->geometry();
    }
    taken << controls;
    // Leaves out a label whose box, widened by 2 pixels, meets a taken area; otherwise it takes
    // that area itself. Earlier labels therefore win over later ones.
    const auto label = [&](const QPointF& baseline, const QString& text) {
        const QRect box = metrics.boundingRect(text).translated(baseline.toPoint()).adjusted(-2, -2, 2, 2);
        if (std::any_of(taken.begin(), taken.end(), [&](const QRect& r) { return r.intersects(box); }))
            return;
        taken << box;
        HaloText::shared().draw(painter, baseline, text, textColour, halo);
    };

    // Meridians, walked in view pixels from the left edge so that wrapping needs no special case.
    const double leftLongitude = m_center.longitude - view.width() * 180.0 / world;
    const double firstMeridian = std::ceil(leftLongitude / step) * step;
    const double pixelsPerDegree = world / 360.0;
    // The labels stand above the footer or the world's lower edge, whichever is higher up.
    const int labelBaseline = MapLabels::meridianBaseline(
        std::min(lineBottom, view.height() - o.footerLines * o.footerLineHeight), metrics.height(), metrics.descent(),
        controls);
    for (double longitude = firstMeridian; (longitude - leftLongitude) * pixelsPerDegree <= view.width();
         longitude += step) {
        const int x = int(std::lround((longitude - leftLongitude) * pixelsPerDegree));
        // The nudge of a millionth of a step is taken back after wrapping. It makes a meridian
        // that rounding left just short of 180 wrap like one exactly on it.
        const double wrapped = TileMath::wrapLongitude(longitude + step * 1e-6) - step * 1e-6;
        // Repeated adding seldom hits zero exactly, so anything within a thousandth of a step
        // counts as the prime meridian and gets the thicker line.
        const bool major = std::abs(wrapped) < step * 1e-3;
        painter.setPen(QPen(lineColour, major ? 2 : 1));
        if (!labels)
            painter.drawLine(x, lineTop, x, lineBottom);
        else
            label(QPointF(x + 3, labelBaseline), TileMath::graticuleLabel(wrapped, step));
    }
    // Parallels, within the Mercator square.
    const double firstParallel = std::ceil(bottomRight.latitude / step) * step;
    for (double latitude = firstParallel; latitude <= topLeft.latitude; latitude += step) {
        if (std::abs(latitude) > TileMath::MaxLatitude)
            continue;
        // Mercator spaces parallels unevenly, so each one is projected by itself, whereas the
        // meridians get by with a fixed number of pixels per degree.
        const QPointF at = TileMath::toView({latitude, m_center.longitude}, m_center, m_zoom, view);
        const int y = int(std::lround(at.y()));
        const bool major = std::abs(latitude) < step * 1e-3;
        painter.setPen(QPen(lineColour, major ? 2 : 1));
        if (!labels)
            painter.drawLine(0, y, view.width(), y);
        else
            label(QPointF(4, y - 3), TileMath::graticuleLabel(latitude, step));
    }
    painter.restore();
}

void MapView::paintPins(QPainter& painter, bool withCoordinates)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor red(0xE0, 0x35, 0x2F);
    const QFont titleFont = font();
    const QFont coordinateFont = smallFont(font());
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics coordinateMetrics(coordinateFont);
    for (const MapPin& pin : m_pins) {
        const QPointF tip = TileMath::toView(pin.coordinate, m_center, m_zoom, size());
        // The wide margin at the sides keeps a pin just outside the view painted, since its title
        // may still reach in.
        if (tip.x() < -200 || tip.y() < -40 || tip.x() > width() + 200 || tip.y() > height() + 40)
            continue;
        const QPointF head(tip.x(), tip.y() - 20);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 60));
        painter.drawEllipse(tip, 4, 2);
        painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(tip, head + QPointF(0, 6));
        painter.setPen(QPen(red.darker(140), 1));
        painter.setBrush(red);
        painter.drawEllipse(head, 7, 7);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 170));
        painter.drawEllipse(head + QPointF(-2, -2), 2.2, 2.2);

        const QString coordinates = withCoordinates ? toDecimalDegreesText(pin.coordinate) : QString();
        // The wider of the two texts decides, so that title and coordinates end up on the same
        // side.
        const int textWidth = std::max(titleMetrics.horizontalAdvance(pin.title),
                                       coordinates.isEmpty() ? 0 : coordinateMetrics.horizontalAdvance(coordinates));
        // Beside the pin on the side where the text fits, else centred under its point.
        const bool right = head.x() + 11 + textWidth <= width() - 2;
        const bool left = !right && head.x() - 11 - textWidth >= 2;
        const auto at = [&](int w, double dy) {
            if (right)
                return head + QPointF(11, dy);
            if (left)
                return head + QPointF(-11 - w, dy);
            // The inner maximum covers a text wider than the view: without it the upper bound
            // would drop below 2, which std::clamp does not allow.
            const double x = std::clamp(tip.x() - w / 2.0, 2.0, std::max(2.0, width() - 2.0 - w));
            // With dy 4 the title's baseline lies its ascent plus 4 pixels below the tip; the
            // coordinates pass a larger dy and follow one line lower.
            return QPointF(x, tip.y() + titleMetrics.ascent() + 4 + dy - 4);
        };
        const QColor ink(0x20, 0x20, 0x20);
        const QColor halo(255, 255, 255, 230);
        painter.setFont(titleFont);
        HaloText::shared().draw(painter, at(titleMetrics.horizontalAdvance(pin.title), 4), pin.title, ink, halo);
        if (!coordinates.isEmpty()) {
            painter.setFont(coordinateFont);
            HaloText::shared().draw(painter, at(coordinateMetrics.horizontalAdvance(coordinates), 4 + coordinateMetrics.height()),
                         coordinates, ink, halo);
        }
    }
    painter.restore();
}

void MapView::paintScaleBar(QPainter& painter, const Overlay& o)
{
    if (o.scaleBox.isNull())
        return;
    painter.save();
    painter.setFont(smallFont(font()));
    const QFontMetrics metrics(painter.font());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 190));
    painter.drawRoundedRect(o.scaleBox, 3, 3);
    const int left = o.scaleBox.left() + 4;
    const int top = o.scaleBox.top() + 3;
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
    // The bar lies 7 pixels plus the text height below the box's top; the box is the text height
    // plus 12, which leaves 5 pixels under the bar.
    const int y = top + metrics.height() + 4;
    painter.drawLine(left, y, left + o.scale.pixels, y);
    painter.drawLine(left, y - 4, left, y);
    painter.drawLine(left + o.scale.pixels, y - 4, left + o.scale.pixels, y);
    painter.drawText(QPoint(left, top + metrics.ascent()), o.scale.label);
    painter.restore();
}

void MapView::paintZoomControls(QPainter& painter)
{
    if (!m_showsZoomControls)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto& [button, sign] : {std::pair{zoomInButton(), QStringLiteral("+")},
                                       std::pair{zoomOutButton(), QString(QChar(0x2212))}}) {
        painter.setPen(QPen(QColor(0, 0, 0, 70), 1));
        painter.setBrush(QColor(255, 255, 255, 220));
        painter.drawRoundedRect(button, 3, 3);
        painter.setPen(QColor(0x30, 0x30, 0x30));
        painter.drawText(button, Qt::AlignCenter, sign);
    }
    painter.restore();
}

void MapView::paintFooter(QPainter& painter, const Overlay& o)
{
    if (o.footerLines == 0)
        return;
    painter.save();
    painter.setFont(smallFont(font()));
    const int lineHeight = o.footerLineHeight;
    const QRect strip(0, height() - o.footerLines * lineHeight, width(), o.footerLines * lineHeight);
    painter.fillRect(strip, QColor(255, 255, 255, 200));
    painter.setPen(QColor(0x30, 0x30, 0x30));
    // The line at the very bottom belongs to the credit. The status shares it from the left, or
    // moves one line up when overlay() reserved two.
    const QRect bottomLine(4, height() - lineHeight, width() - 8, lineHeight);
    if (!o.attribution.isEmpty())
        painter.drawText(bottomLine, Qt::AlignRight | Qt::AlignVCenter, o.attribution);
    if (!o.status.isEmpty())
        painter.drawText(o.footerLines == 1 ? bottomLine : bottomLine.translated(0, -lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, o.status);
    painter.restore();
}
