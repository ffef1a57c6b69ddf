/*
 * Shows a file's position as a pin on a map, or a placeholder when the position cannot be read.
 * Both pages are built once in the constructor and stay alive; setGPSPositiononMapView parses the
 * texts and then switches between them. The pins are changed through m_mapview, which refers to
 * the same widget as m_map once MapGPSViewer_Open has run.
 */
#include "info/GPSMapPane.h"

#include "app/Settings.h"
#include "info/GPSPlaceholderCanvas.h"
#include "platform/MapView.h"

#include <QStackedWidget>

namespace {
constexpr int PlaceholderPage = 0;
constexpr int MapPage = 1;
} // namespace

GPSMapPane::GPSMapPane(QWidget* parent, const MapTileSource& source) : QWidget(parent)
{
    setFixedSize(PanelSize, PanelSize);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PagePanelMAPVIEW"));
    m_pages->setAccessibleName(QStringLiteral("Where the file was taken"));
    m_pages->setGeometry(0, 0, PanelSize, PanelSize);

    // Both pages use the same rectangle, so the map appears exactly where the placeholder was.
    const QRect place(PlacePageLeft, PlacePageTop, PlaceWidth, PlaceHeight);
    auto* placeholderPage = new QWidget(m_pages);
    m_placeholder = new GPSPlaceholderCanvas(placeholderPage);
    m_placeholder->setObjectName(QStringLiteral("Canvas3"));
    m_placeholder->setGeometry(place);

    auto* mapPage = new QWidget(m_pages);
    m_map = new MapView(mapPage, source);
    m_map->setObjectName(QStringLiteral("MapGPSViewer"));
    m_map->setAccessibleName(QStringLiteral("Map"));
    m_map->setGeometry(place);

    // The insertion order must match the page constants, since the pages are later chosen by
    // index.
    m_pages->insertWidget(PlaceholderPage, placeholderPage);
    m_pages->insertWidget(MapPage, mapPage);
    m_pages->setCurrentIndex(PlaceholderPage);
    // No focus proxy: the map takes the focus on its own while it is shown, and a pane showing
    // the placeholder is passed over by Tab instead of handing it to a hidden map.
    MapGPSViewer_Open();
}

QStackedWidget* GPSMapPane::PagePanelMAPVIEW() const
{
    return m_pages;
}

MapView* GPSMapPane::MapGPSViewer() const
{
    return m_map;
}

GPSPlaceholderCanvas* GPSMapPane::Canvas3() const
{
    return m_placeholder;
}

MapView* GPSMapPane::mapview() const
{
    return m_mapview;
}

void GPSMapPane::MapGPSViewer_Open()
{
    // Both functions that change the pins go through this pointer without a check, so the
    // constructor has to set it before either can run.
    m_mapview = m_map;
}

void GPSMapPane::setGPSPositiononMapView(GpsTexts& texts)
{
    const GPSPinPosition position = GPSPositionParsing::read(texts);
    if (!position.readable) {
        showPlaceholder();
        return;
    }
    // Pins from the previous file go first, leaving exactly one on the map.
    m_mapview->removeAllPins();
    m_mapview->addPin({position.coordinate, QStringLiteral("place")});
    m_pages->setCurrentIndex(MapPage);
    // showPlaceholder hides the map itself, and Qt does not show an explicitly hidden child again
    // with its page, so switching pages is not enough.
    m_map->setVisible(true);
    // The setting is read on every call, so a change to it takes effect with the next file.
    m_mapview->setCenter(position.coordinate, Settings::current().AnimatedMapView);
}

void GPSMapPane::showPlaceholder()
{
    // The hidden map must not keep describing another file's position.
    m_mapview->removeAllPins();
    m_pages->setCurrentIndex(PlaceholderPage);
    m_map->setVisible(false);
}

QSize GPSMapPane::sizeHint() const
{
    return {PanelSize, PanelSize};
}
