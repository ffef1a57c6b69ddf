#pragma once

#include "platform/GeoCoordinate.h"
#include "platform/PlaceCompletion.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class MapView;
class PlaceCompleter;
class PlaceCompletionModel;
class PlaceSearch;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class SegmentedControl;
class Window1;

template <typename Window>
class SoleWindow;

// "Set GPS Information": one position chosen by a place search with suggestions, by typed
// coordinates or by moving the map, handed to the window that opened it (the main window's
// change page, the single-view editor or a per-file editor). One shared instance; closing it
// ends it, and the next use of the accessor makes a new one.
class WindowAddGPS : public QDialog
{
    Q_OBJECT
    friend class SoleWindow<WindowAddGPS>;

public:
    static WindowAddGPS* instance();
    static WindowAddGPS* existingInstance();
    ~WindowAddGPS() override;

    // "Set GPS" of an editor: without a network connection it says "No Internet Connection
    // Found." and opens nothing; otherwise it opens the window modally for `editor`, showing the
    // editor's position (ExifTool's degrees text and "North"/"South", "East"/"West") when both
    // coordinates are there, and returns once the window has closed: after "Set" the editor's
    // AddGPSMetadata has run, after "Cancel" nothing has. `editor` must be a
    // GpsMetadataReceiver; `whichWindow` is "Single" or "Multi".
    static void openForEditor(QObject* editor, const QString& whichWindow, const QString& latitude,
                              const QString& longitude, const QString& latitudeRef, const QString& longitudeRef);
    // The same for an editor that is no GpsMetadataReceiver: "Set" calls `addGPSMetadata`, and
    // only while `editor` still exists.
    using Delivery = std::function<void(const QString& latitude, const QString& longitude, const QString& latitudeRef,
                                        const QString& longitudeRef)>;
    static void openForEditor(QObject* editor, const QString& whichWindow, const QString& latitude,
                              const QString& longitude, const QString& latitudeRef, const QString& longitudeRef,
                              Delivery addGPSMetadata);
    // The opening alone, for an editor that has made the network test itself.
    static void showModalForEditor(QObject* editor, const QString& whichWindow, const QString& latitude,
                                   const QString& longitude, const QString& latitudeRef, const QString& longitudeRef,
                                   Delivery addGPSMetadata = {});

    // How the window and its openers tell the user something; tests record instead.
    using MessageSink = std::function<void(const QString& text)>;
    static void setMessageSink(MessageSink sink);

    // The main window shows it without modality: the main window stays usable.
    void showNonModal();

    // Controls, named as the rest of the application knows them.
    QLineEdit* SearchField1() const { return m_searchField; }
    QTableView* SuggestionsList() const { return m_suggestions; }
    PlaceCompletionModel* suggestionsModel() const { return m_suggestionsModel; }
    QLabel* Label1() const { return m_label1; }
    QLineEdit* TextFieldLat() const { return m_textLat; }
    QComboBox* PopupMenuLatRef() const { return m_popupLatRef; }
    QLabel* Label2() const { return m_label2; }
    QLineEdit* TextFieldLon() const { return m_textLon; }
    QComboBox* PopupMenuLonRef() const { return m_popupLonRef; }
    ::MapView* Map() const { return m_map; }
    SegmentedControl* SegmentedControl1() const { return m_segments; }
    QPushButton* PushButton2() const { return m_pushButton2; }
    QPushButton* PushButton1() const { return m_pushButton1; }

    // Properties.
    QString WhichWindow;
    QString SetLatidude;
    QString SetLongitude;
    ::MapView* MapView = nullptr;
    PlaceCompleter* Completer = nullptr;
    PlaceSearch* LocalSearch = nullptr;

    // The first step of every opening: names the receiver of "Set" ("Main", "Single", "Multi",
    // letter case ignored) and starts clean, so nothing of an earlier opening (search result,
    // pins, suggestions, typed coordinates) is delivered. `receiver` is the window to deliver to;
    // for "Main" it may be left out (the main window).
    void setWhichWindow(const QString& whichWindow, QObject* receiver = nullptr, Delivery delivery = {});

    // Shows a position the opener already has: mode 0 degrees-minutes-seconds with word
    // references, mode 1 signed decimal degrees; nothing for an empty text, another mode or a
    // position out of range.
    void setGPSPositiononMapView(const QString& latitude, const QString& longitude, const QString& latitudeRef,
                                 const QString& longitudeRef, int mode);
    void SearchFor(const PlaceCompletion& completion);

    // Handlers.
    void Map_Open();
    void SegmentedControl1_Open();
    void SegmentedControl1_Action(int segment);
    void Event_Open();
    void PushButton2_Action();
    void PushButton1_Action();
    void SearchField1_TextChanged(const QString& text);
    void SearchField1_ReturnPressed();
    void Completer_DidUpdateResults();
    void SuggestionsList_CellClick(int row);
    void LocalSearch_SearchFinished(const QList<PlaceMapItem>& items, const QString& error);
    void TextFieldLat_TextChange();
    void TextFieldLon_TextChange();
    void TextFieldLat_KeyUp();
    void TextFieldLon_KeyUp();
    void PopupMenuLatRef_Change();
    void PopupMenuLonRef_Change();

    // The position "Set" would deliver now, or nothing when typed coordinates are refused.
    std::optional<GeoCoordinate> positionToDeliver() const;

    static constexpr int SearchZoom = 17;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowAddGPS(QWidget* parent = nullptr);
    void buildControls();
    void placeControls();
    void recentre(const QString& pinTitle);
    void cancelSearch();
    void showMessage(const QString& text);

    QLineEdit* m_searchField = nullptr;
    QTableView* m_suggestions = nullptr;
    PlaceCompletionModel* m_suggestionsModel = nullptr;
    QLabel* m_label1 = nullptr;
    QLineEdit* m_textLat = nullptr;
    QComboBox* m_popupLatRef = nullptr;
    QLabel* m_label2 = nullptr;
    QLineEdit* m_textLon = nullptr;
    QComboBox* m_popupLonRef = nullptr;
    ::MapView* m_map = nullptr;
    SegmentedControl* m_segments = nullptr;
    QPushButton* m_pushButton2 = nullptr;
    QPushButton* m_pushButton1 = nullptr;

    QPointer<QObject> m_receiver;
    Delivery m_delivery;
    // The user changed a coordinate field or a reference since the program last wrote them.
    bool m_typed = false;
    // The exact position an opener, a valid typed pair or a search put on the map; forgotten
    // when the user moves the map, whose centre is then the position.
    std::optional<GeoCoordinate> m_shown;
};
