#pragma once

#include "platform/GeoCoordinate.h"
#include "platform/MapTileSource.h"
#include "platform/MapTypes.h"
#include "platform/TileMath.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

class MapTileLoader;
class QPainter;
class QVariantAnimation;

// A slippy map of raster tiles: pins with titles, centring with or without animation, mouse
// pan and wheel zoom, a scale bar and the attribution line of the tile provider. Without tiles
// (no network, or no layer for the chosen type) it still shows a labelled graticule, the pins
// and the coordinates, and never raises a message.
class MapView : public QWidget
{
    Q_OBJECT
public:
    explicit MapView(QWidget* parent = nullptr, const MapTileSource& source = MapTileSource::applicationDefault(),
                     MapTileLoader* loader = nullptr);
    ~MapView() override;

    static constexpr int InitialZoom = 3;
    static constexpr int AnimationMilliseconds = 450;

    void setTileSource(const MapTileSource& source);
    const MapTileSource& tileSource() const;
    MapTileLoader* tileLoader() const;

    void setMapType(MapType type);
    MapType mapType() const;
    // The kept viewpoint values (see MapCamera); callers may change them in place.
    MapCamera& camera();
    const MapCamera& camera() const;

    void addPin(const MapPin& pin);
    void removeAllPins();
    QList<MapPin> pins() const;

    // Moves the centre and keeps the zoom.
    void setCenter(const GeoCoordinate& center, bool animated);
    void setCenterAtZoom(const GeoCoordinate& center, int zoom, bool animated);
    GeoCoordinate center() const; // where the map is now, also halfway through an animation
    int zoom() const;
    void setZoom(int zoom);
    int minimumZoom() const;
    int maximumZoom() const;
    bool isAnimating() const;

    // True while the view cannot show real tiles: no layer for the type, or tiles that failed.
    bool isOffline() const;

    void setShowsScale(bool on);
    bool showsScale() const;
    void setShowsZoomControls(bool on);
    bool showsZoomControls() const;
    // Kept for callers that set them; raster tiles carry neither a compass nor 3D buildings.
    void setShowsCompass(bool on);
    bool showsCompass() const;
    void setShowsPointsOfInterest(bool on);
    bool showsPointsOfInterest() const;
    void setShowsBuildings(bool on);
    bool showsBuildings() const;

    // What assistive tools read: the centre and every pin, in decimal degrees.
    QString describe() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void centerChanged(const GeoCoordinate& center);
    void zoomChanged(int zoom);
    // The user dragged, zoomed or panned with the keys; moves made by the program are not told.
    void movedByUser();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const MapTileLayer& layer() const;
    QList<QString> visibleTileUrls() const;
    GeoCoordinate constrained(const GeoCoordinate& center, int zoom) const;
    void moveTo(const GeoCoordinate& requested, int zoom);
    void zoomAbout(int zoom, const QPointF& anchor);
    void stopAnimation();
    void onAnimationStep(const QVariant& value);
    void onAnimationFinished();
    void refreshDescription();
    void retryFailedTiles();
    QRect zoomInButton() const;
    QRect zoomOutButton() const;

    // Where the scale bar and the footer lines go in this paint; labels keep clear of them.
    struct Overlay
    {
        TileMath::ScaleBar scale;
        QRect scaleBox;
        QString attribution;
        QString status;
        int footerLines = 0;
        int footerLineHeight = 0;
    };
    Overlay overlay(bool offline) const;
    void paintTiles(QPainter& painter);
    void paintGraticule(QPainter& painter, const Overlay& o, bool labels);
    void paintPins(QPainter& painter, bool withCoordinates);
    void paintScaleBar(QPainter& painter, const Overlay& o);
    void paintZoomControls(QPainter& painter);
    void paintFooter(QPainter& painter, const Overlay& o);

    MapTileSource m_source;
    QPointer<MapTileLoader> m_loader;
    MapType m_type = MapType::Standard;
    MapCamera m_camera;
    QList<MapPin> m_pins;
    GeoCoordinate m_center;
    int m_zoom = InitialZoom;

    bool m_showsScale = true;
    bool m_showsZoomControls = false;
    bool m_showsCompass = false;
    bool m_showsPointsOfInterest = true;
    bool m_showsBuildings = true;

    QVariantAnimation* m_animation = nullptr;
    GeoCoordinate m_animationFrom;
    GeoCoordinate m_animationTo;
    int m_animationZoom = InitialZoom;  // the zoom the move is drawn at
    int m_zoomAfterAnimation = InitialZoom;

    // What the last paint showed: the tiles it drew or waited for, and whether it was the
    // offline view. News about other tiles needs no paint.
    QSet<QString> m_shownTiles;
    bool m_paintedOffline = false;

    bool m_dragging = false;
    QPointF m_lastDragPoint;
    int m_wheelRemainder = 0;
};
