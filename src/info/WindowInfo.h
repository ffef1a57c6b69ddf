#pragma once

#include "app/ExifDataNodes.h"
#include "info/GpsTexts.h"

#include <QFutureWatcher>
#include <QImage>
#include <QWidget>

#include <functional>

class GPSMapPane;
class ListingReadAhead;
class InfoCanvas;
class InfoListView;
class InfoRowModel;
class QLabel;
class QLineEdit;
class QStackedWidget;
class MapView;
class GPSPlaceholderCanvas;

// The read-only window that shows the metadata of one file: the rows in a searchable list,
// the file's picture, name and size in the right column, its GPS position on the map below.
// One per file, made hidden and loaded through InitialiseEditWindow (see InfoWindows.h);
// it shows itself once the rows are in. Nothing here changes the file.
class WindowInfo : public QWidget
{
    Q_OBJECT
public:
    explicit WindowInfo(QWidget* parent = nullptr);
    ~WindowInfo() override;

    // Loads the file and shows the window (or tells why not); the only entry from outside.
    void InitialiseEditWindow(const QString& path);
    // Where the file's listing may already be waiting (a batch reading ahead); it must outlive
    // InitialiseEditWindow. Without one, or when it has nothing for the file, the window reads.
    void setReadAhead(ListingReadAhead* readAhead) { m_readAhead = readAhead; }

    // The file's rows, the rows on show, and what the reader found.
    NodeList Nodes;
    NodeList NodesDisplayed;
    QString activeFile;        // the file when it is an imported picture in the private temporary folder
    QString sourceFileString;  // the path the window was given
    QImage thumbnailForShowing;
    GpsTexts gpsTexts;         // GPSPosition, GPSLatitude, GPSLongitude, GPSLatitudeRef, GPSLongitudeRef

    // Controls, by their names.
    InfoCanvas* Canvas1() const { return m_canvas1; }
    InfoListView* cocoaListbox() const { return m_list; }
    InfoRowModel* rowModel() const { return m_model; }
    QLineEdit* SearchField1() const { return m_search; }
    InfoCanvas* CanvasThumbnail() const { return m_thumbnail; }
    QLabel* LabelShowFilename() const { return m_fileName; }
    QLabel* LabelShowFileSize() const { return m_fileSize; }
    GPSMapPane* mapPane() const { return m_mapPane; }
    QStackedWidget* PagePanelMAPVIEW() const;
    MapView* MapGPSViewer() const;
    GPSPlaceholderCanvas* Canvas3() const;

    // True once the picture of the file has arrived from the worker that decodes it.
    bool thumbnailReady() const { return m_thumbnailReady; }

    // Where the window's notices go; a message box unless a test installs its own.
    static std::function<void(const QString& text)>& messageHandler();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Event_Open();
    void GetSourceData(const QString& path);
    void Canvas1_Paint(QPainter& g);
    void CanvasThumbnail_Paint(QPainter& g);
    void SearchField1_TextChanged(const QString& text);
    void setGPSPositiononMapView();
    void placeControls();

    InfoCanvas* m_canvas1 = nullptr;
    InfoListView* m_list = nullptr;
    InfoRowModel* m_model = nullptr;
    QLineEdit* m_search = nullptr;
    GPSMapPane* m_mapPane = nullptr;
    InfoCanvas* m_thumbnail = nullptr;
    QLabel* m_fileName = nullptr;
    QLabel* m_fileSize = nullptr;
    ListingReadAhead* m_readAhead = nullptr;
    QFutureWatcher<QImage> m_thumbnailWatcher;
    bool m_thumbnailReady = false;
};
