#pragma once

#include <QListView>
#include <QStringList>
#include <QTimer>

class ThumbnailBrowserDelegate;
class ThumbnailBrowserModel;
class ThumbnailLoader;

// A browser of file thumbnails: a grid of cells, each the file's picture with its name under
// it, decoded off the GUI thread and kept in a bounded cache. Exactly one item is selected once
// anything is (the user cannot clear the selection); the user's choices are reported through
// selectionDidChange from the event loop, never from inside the click, while a selection made
// by the program is not reported at all.
class ThumbnailBrowser : public QListView
{
    Q_OBJECT
public:
    explicit ThumbnailBrowser(QWidget* parent = nullptr);
    ~ThumbnailBrowser() override;

    // The data source; the browser shows it after reloadData.
    void setFiles(const QStringList& files);
    const QStringList& files() const { return m_source; }
    void reloadData();
    int numberOfItems() const;
    QString fileAt(int index) const;

    // 0 smallest .. 1 largest; values outside are clamped.
    void setZoomValue(double zoom);
    double zoomValue() const;

    void setSelectionIndex(int index); // replaces the selection; not reported
    void scrollIndexToVisible(int index);
    int selectedIndex() const;         // -1 when nothing is selected

    // Lays the cells out anew and redraws them.
    void relayout();
    // One relayout after the given delay; a pending one is cancelled first.
    void scheduleRelayout(int milliseconds);
    bool isRelayoutPending() const { return m_relayoutTimer.isActive(); }
    int relayoutCount() const { return m_relayouts; }

    ThumbnailLoader* loader() const { return m_loader; }
    ThumbnailBrowserModel* browserModel() const { return m_model; }

signals:
    void selectionDidChange(int index);

private:
    void selectionChangedByView();

    ThumbnailLoader* m_loader;
    ThumbnailBrowserModel* m_model;
    ThumbnailBrowserDelegate* m_delegate;
    QStringList m_source;
    QTimer m_relayoutTimer;
    int m_lastSelected = -1;
    int m_relayouts = 0;
    bool m_programmatic = false;
};
