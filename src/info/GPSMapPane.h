#pragma once

#include "info/GPSPositionParsing.h"
#include "platform/MapTileSource.h"

#include <QWidget>

class GPSPlaceholderCanvas;
class MapView;
class QStackedWidget;

// Where a file was taken: a two-page panel with the map and its pin "place", or the grey
// "No GPS available!" placeholder when the file has no position the pane can read. The
// viewer and editor windows each hold one and hand it their file's GPS texts.
class GPSMapPane : public QWidget
{
    Q_OBJECT
public:
    explicit GPSMapPane(QWidget* parent = nullptr, const MapTileSource& source = MapTileSource::applicationDefault());

    static constexpr int PanelSize = 300;
    static constexpr int PlacePageLeft = 20;
    static constexpr int PlacePageTop = 2;
    static constexpr int PlaceWidth = 260;
    static constexpr int PlaceHeight = 267;

    QStackedWidget* PagePanelMAPVIEW() const;
    MapView* MapGPSViewer() const;
    GPSPlaceholderCanvas* Canvas3() const;
    MapView* mapview() const;

    // Shows the position the texts give, or the placeholder; rewrites GPSLatitude and
    // GPSLongitude as the reading does. Earlier pins go: the map shows this file's only.
    void setGPSPositiononMapView(GpsTexts& texts);

    QSize sizeHint() const override;

private:
    void MapGPSViewer_Open();
    void showPlaceholder();

    QStackedWidget* m_pages = nullptr;
    GPSPlaceholderCanvas* m_placeholder = nullptr;
    MapView* m_map = nullptr;
    MapView* m_mapview = nullptr;
};
