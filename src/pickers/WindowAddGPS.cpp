/*
 * Runs the window in which a position is searched, typed or picked on a map and then handed to
 * whoever opened it. An opening first goes through setWhichWindow, which stores the receiver and
 * wipes the last use, and may then show a starting position. Searches, field edits and popup
 * changes all move the map and record the place in m_shown, while m_typed tells the user's edits
 * from the program's. "Set" asks positionToDeliver for the result, converts it with GpsHandOver
 * and sends it to the main window, a callback or an editor.
 */
#include "pickers/WindowAddGPS.h"

#include "app/ProgramMessageBox.h"
#include "app/Settings.h"
#include "app/SoleWindow.h"
#include "batch/CheckInternet.h"
#include "main_window/OptionRules.h"
#include "main_window/ReferencePopup.h"
#include "main_window/Window1.h"
#include "pickers/GpsHandOver.h"
#include "pickers/GpsMetadataReceiver.h"
#include "pickers/LockedGeometry.h"
#include "pickers/PlaceCompletionModel.h"
#include "platform/MapView.h"
#include "platform/PlaceCompleter.h"
#include "platform/PlaceSearch.h"
#include "platform/SegmentedControl.h"
#include "rules/CoordinateText.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

SoleWindow<WindowAddGPS> s_window;

// While a sink is stored, messages go to it instead of a message box, so nothing blocks waiting
// for a click. An empty sink means message boxes.
WindowAddGPS::MessageSink& messageSink()
{
    static WindowAddGPS::MessageSink sink;
    return sink;
}

// The size all rectangles in Design are measured against; changing it without them shifts every
// control locked to the right or bottom.
constexpr QSize DesignSize(600, 828);

using LockedGeometry::Bottom;
using LockedGeometry::Left;
using LockedGeometry::Right;
using LockedGeometry::Top;

// A control's rectangle at DesignSize and the edges it is locked to, as LockedGeometry flags
// joined with "|".
struct Placement
{
    QRect rect;
    int edges;
};
namespace Design {
const Placement SearchField1{{20, 20, 560, 22}, Left | Right | Top};
const Placement SuggestionsList{{20, 54, 560, 193}, Left | Right | Top};
const Placement Label1{{20, 261, 53, 20}, Left | Top};
const Placement TextFieldLat{{77, 261, 146, 22}, Left | Top};
const Placement PopupMenuLatRef{{228, 262, 56, 20}, Left | Top};
const Placement Label2{{296, 261, 65, 20}, Left | Top};
const Placement TextFieldLon{{366, 261, 146, 22}, Left | Top};
const Placement PopupMenuLonRef{{522, 261, 56, 20}, Left | Top};
// Locked on all four sides, so the map takes up all the extra height of a larger window.
const Placement Map{{20, 304, 560, 481}, Left | Top | Right | Bottom};
const Placement PushButton2{{399, 797, 80, 20}, Right | Bottom};
const Placement PushButton1{{500, 797, 80, 20}, Right | Bottom};
} // namespace Design
// On the map, by its left and bottom edges, above the line with the tile provider's credit.
constexpr QSize SegmentsSize(377, 24);
constexpr int SegmentsBottomGap = 20;

bool isMain(const QString& whichWindow)
{
    return whichWindow.compare(QLatin1String("Main"), Qt::CaseInsensitive) == 0;
}

} // namespace

WindowAddGPS* WindowAddGPS::instance()
{
    return s_window.get();
}

WindowAddGPS* WindowAddGPS::existingInstance()
{
    return s_window.existing();
}

void WindowAddGPS::setMessageSink(MessageSink sink)
{
    messageSink() = std::move(sink);
}

void WindowAddGPS::showMessage(const QString& text)
{
    if (messageSink()) {
        messageSink()(text);
        return;
    }
    ProgramMessageBox(text, this).exec();
}

void WindowAddGPS::openForEditor(QObject* editor, const QString& whichWindow, const QString& latitude,
                                 const QString& longitude, const QString& latitudeRef, const QString& longitudeRef)
{
    // With an empty callback, "Set" falls back to the editor's own AddGPSMetadata.
    openForEditor(editor, whichWindow, latitude, longitude, latitudeRef, longitudeRef, {});
}

void WindowAddGPS::openForEditor(QObject* editor, const QString& whichWindow, const QString& latitude,
                                 const QString& longitude, const QString& latitudeRef, const QString& longitudeRef,
                                 Delivery addGPSMetadata)
{
    // Checked before instance() is called, so that without a connection no window is made; the
    // message box has no parent for the same reason.
    if (!GlobalMethodes::CheckInternet()) {
        if (messageSink())
            messageSink()(QStringLiteral("No Internet Connection Found."));
        else
            ProgramMessageBox(QStringLiteral("No Internet Connection Found.")).exec();
        return;
    }
    showModalForEditor(editor, whichWindow, latitude, longitude, latitudeRef, longitudeRef, std::move(addGPSMetadata));
}

void WindowAddGPS::showModalForEditor(QObject* editor, const QString& whichWindow, const QString& latitude,
                                      const QString& longitude, const QString& latitudeRef, const QString& longitudeRef,
                                      Delivery addGPSMetadata)
{
    WindowAddGPS* window = instance();
    // Has to come before the position is shown, since it empties the fields and removes the pins.
    window->setWhichWindow(whichWindow, editor, std::move(addGPSMetadata));
    // Mode 0 reads the texts as degrees-minutes-seconds with word references. If either text is
    // empty the window opens without a pin.
    if (!latitude.isEmpty() && !longitude.isEmpty())
        window->setGPSPositiononMapView(latitude, longitude, latitudeRef, longitudeRef, 0);
    // A window the main window showed without modality is shown again, this time modally.
    if (window->isVisible())
        window->hide();
    // Qt applies a change of modality only when a window is next shown, hence the hide before it.
    window->setModal(true);
    // Returns once the window is closed. As it deletes itself on closing, the pointer must not be
    // used after this.
    window->exec();
}

void WindowAddGPS::showNonModal()
{
    // Modality may be left over from an earlier opening by an editor. Raising and activating bring
    // a window that is already open to the front.
    setModal(false);
    show();
    raise();
    activateWindow();
}

WindowAddGPS::WindowAddGPS(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("WindowAddGPS"));
    // Closing destroys the window, so code that may have closed it needs a guarded pointer before
    // touching a member again.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Set GPS Information"));
    setAccessibleName(QStringLiteral("Set GPS Information"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(false);
    // Far below the design size: at a height of 64 the map would be 481 - 764 high, which
    // LockedGeometry brings to 0.
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // A hidden window gets its resize event only when it is shown, so resizeEvent does not meet
    // controls that are not built yet.
    resize(DesignSize);
    // The order matters: the next calls use these controls, and Map_Open sets the MapView pointer
    // without which a segment's action does nothing.
    buildControls();
    Map_Open();
    SegmentedControl1_Open();
    placeControls();
}

WindowAddGPS::~WindowAddGPS()
{
    // Covers a window that is destroyed without a close event.
    s_window.letGo(this);
}

// Creates the controls, then the tab order, and connects the signals last, so that filling the
// popups does not yet run their handlers. Positions are left to placeControls.
void WindowAddGPS::buildControls()
{
    m_searchField = new QLineEdit(this);
    m_searchField->setObjectName(QStringLiteral("SearchField1"));
    m_searchField->setPlaceholderText(QStringLiteral("Search the location you want to add"));
    m_searchField->setAccessibleName(QStringLiteral("Search for a place"));
    m_searchField->setClearButtonEnabled(true);

    m_suggestionsModel = new PlaceCompletionModel(this);
    m_suggestions = new QTableView(this);
    m_suggestions->setObjectName(QStringLiteral("SuggestionsList"));
    m_suggestions->setAccessibleName(QStringLiteral("Suggestions"));
    m_suggestions->setModel(m_suggestionsModel);
    m_suggestions->horizontalHeader()->hide();
    m_suggestions->verticalHeader()->hide();
    // Both columns share the width of the list, so there is nothing to scroll sideways.
    m_suggestions->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_suggestions->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_suggestions->verticalHeader()->setDefaultSectionSize(20);
    m_suggestions->setShowGrid(false);
    m_suggestions->setWordWrap(false);
    m_suggestions->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_suggestions->setSelectionMode(QAbstractItemView::SingleSelection);
    m_suggestions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_suggestions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_suggestions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A row is one place: the arrows move between places and Tab moves on to the next control,
    // never from cell to cell.
    m_suggestions->setTabKeyNavigation(false);

    auto makeLabel = [this](const char* name, const QString& text) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setAccessibleName(text);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    auto makeField = [this](const char* name, const QString& accessible) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QLatin1String(name));
        field->setAccessibleName(accessible);
        // Lets eventFilter see the key releases that recentre the map.
        field->installEventFilter(this);
        return field;
    };
    auto makePopup = [this](const char* name, const QString& accessible, const QStringList& rows) {
        auto* popup = new ReferencePopup(this);
        popup->setObjectName(QLatin1String(name));
        popup->setAccessibleName(accessible);
        popup->addItems(rows);
        // Row 0 is blank, row 1 north or east and row 2 south or west, the same numbering
        // GpsHandOver delivers.
        popup->setCurrentIndex(1);
        popup->setListMinimumWidth(110);
        return popup;
    };
    m_label1 = makeLabel("Label1", QStringLiteral("Latitude"));
    m_textLat = makeField("TextFieldLat", QStringLiteral("Latitude"));
    m_popupLatRef = makePopup("PopupMenuLatRef", QStringLiteral("Latitude reference"),
                              {QString(), QStringLiteral("N (north)"), QStringLiteral("S (south)")});
    m_label2 = makeLabel("Label2", QStringLiteral("Longitude"));
    m_textLon = makeField("TextFieldLon", QStringLiteral("Longitude"));
    m_popupLonRef = makePopup("PopupMenuLonRef", QStringLiteral("Longitude reference"),
                              {QString(), QStringLiteral("E (east)"), QStringLiteral("W (west)")});
    m_label1->setBuddy(m_textLat);
    m_label2->setBuddy(m_textLon);

    // Inside this class MapView is also the name of a member, so the type needs the leading "::".
    m_map = new ::MapView(this);
    m_map->setObjectName(QStringLiteral("Map"));
    m_map->setAccessibleName(QStringLiteral("Map"));
    m_map->setFocusPolicy(Qt::StrongFocus);

    // A child of the map, so it floats over it and is positioned in the map's coordinates.
    m_segments = new SegmentedControl(
        {QStringLiteral("Standard"), QStringLiteral("Satellite"), QStringLiteral("Hybrid"), QStringLiteral("Flyover")}, m_map);
    m_segments->setObjectName(QStringLiteral("SegmentedControl1"));
    m_segments->setAccessibleName(QStringLiteral("Map type"));

    auto makeButton = [this](const char* name, const QString& text) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        button->setAccessibleName(text);
        // Return and Escape press neither button.
        button->setAutoDefault(false);
        button->setDefault(false);
        return button;
    };
    m_pushButton2 = makeButton("PushButton2", QStringLiteral("Cancel"));
    m_pushButton1 = makeButton("PushButton1", QStringLiteral("Set"));

    // Each call puts the second control right after the first, so the chain has to be built from
    // front to back.
    setTabOrder(m_searchField, m_suggestions);
    setTabOrder(m_suggestions, m_textLat);
    setTabOrder(m_textLat, m_popupLatRef);
    setTabOrder(m_popupLatRef, m_textLon);
    setTabOrder(m_textLon, m_popupLonRef);
    setTabOrder(m_popupLonRef, m_map);
    setTabOrder(m_map, m_segments);
    setTabOrder(m_segments, m_pushButton2);
    setTabOrder(m_pushButton2, m_pushButton1);

    connect(m_searchField, &QLineEdit::textChanged, this, &WindowAddGPS::SearchField1_TextChanged);
    connect(m_searchField, &QLineEdit::returnPressed, this, &WindowAddGPS::SearchField1_ReturnPressed);
    // A click, and Enter on a row chosen with the keyboard, both search for the row.
    connect(m_suggestions, &QTableView::clicked, this, [this](const QModelIndex& index) { SuggestionsList_CellClick(index.row()); });
    connect(m_suggestions, &QTableView::activated, this, [this](const QModelIndex& index) { SuggestionsList_CellClick(index.row()); });
    // textChanged also fires when the program writes a field, which keeps the popups in step with
    // search results and starting positions.
    connect(m_textLat, &QLineEdit::textChanged, this, &WindowAddGPS::TextFieldLat_TextChange);
    connect(m_textLon, &QLineEdit::textChanged, this, &WindowAddGPS::TextFieldLon_TextChange);
    connect(m_popupLatRef, &QComboBox::currentIndexChanged, this, &WindowAddGPS::PopupMenuLatRef_Change);
    connect(m_popupLonRef, &QComboBox::currentIndexChanged, this, &WindowAddGPS::PopupMenuLonRef_Change);
    // What the user changes by hand, as opposed to what the program writes.
    for (QLineEdit* field : {m_textLat, m_textLon})
        connect(field, &QLineEdit::textEdited, this, [this] { m_typed = true; });
    for (QComboBox* popup : {m_popupLatRef, m_popupLonRef})
        connect(popup, &QComboBox::activated, this, [this] { m_typed = true; });
    // After a drag the user means the map's centre, so what was typed or pinned earlier no longer
    // counts in positionToDeliver.
    connect(m_map, &::MapView::movedByUser, this, [this] {
        m_typed = false;
        m_shown.reset();
    });
    connect(m_segments, &SegmentedControl::segmentSelected, this, &WindowAddGPS::SegmentedControl1_Action);
    connect(m_pushButton2, &QPushButton::clicked, this, &WindowAddGPS::PushButton2_Action);
    connect(m_pushButton1, &QPushButton::clicked, this, &WindowAddGPS::PushButton1_Action);
}

void WindowAddGPS::placeControls()
{
    const QSize now = size();
    auto place = [&](QWidget* w, const Placement& d) { w->setGeometry(LockedGeometry::place(d.rect, DesignSize, now, d.edges)); };
    place(m_searchField, Design::SearchField1);
    place(m_suggestions, Design::SuggestionsList);
    place(m_label1, Design::Label1);
    place(m_textLat, Design::TextFieldLat);
    place(m_popupLatRef, Design::PopupMenuLatRef);
    place(m_label2, Design::Label2);
    place(m_textLon, Design::TextFieldLon);
    place(m_popupLonRef, Design::PopupMenuLonRef);
    place(m_map, Design::Map);
    place(m_pushButton2, Design::PushButton2);
    place(m_pushButton1, Design::PushButton1);
    // Comes after the map is placed because it reads the map's height: 481 - 24 - 20 puts the
    // segments at 437 in the design size.
    m_segments->setGeometry(0, m_map->height() - SegmentsSize.height() - SegmentsBottomGap, SegmentsSize.width(),
                            SegmentsSize.height());
}

void WindowAddGPS::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeControls();
}

void WindowAddGPS::Map_Open()
{
    // From here on the other methods reach the map through this pointer.
    MapView = m_map;
    MapView->setShowsScale(true);
    MapView->setShowsZoomControls(true);
    MapView->setShowsCompass(true);
    MapView->setShowsPointsOfInterest(true);
    MapView->setShowsBuildings(true);
}

void WindowAddGPS::SegmentedControl1_Open()
{
    m_segments->setSelectedSegment(0);
}

void WindowAddGPS::SegmentedControl1_Action(int segment)
{
    // The four segments are cast straight to MapType, so their order in buildControls must match
    // that type's values.
    if (segment < 0 || segment > 3 || !MapView)
        return;
    MapView->setMapType(MapType(segment));
    if (segment == 3) {
        // A reference to the map's own camera, so these assignments tilt and turn the map itself.
        MapCamera& camera = MapView->camera();
        camera.pitch = 45;
        camera.altitude = 500;
        camera.heading = 45;
    }
}

void WindowAddGPS::Event_Open()
{
    // Has to run before the search field's text first changes, because SearchField1_TextChanged
    // uses the completer without a check.
    Completer = new PlaceCompleter(this);
    connect(Completer, &PlaceCompleter::didUpdateResults, this, &WindowAddGPS::Completer_DidUpdateResults);
    SetLatidude.clear();
    SetLongitude.clear();
}

void WindowAddGPS::setWhichWindow(const QString& whichWindow, QObject* receiver, Delivery delivery)
{
    WhichWindow = whichWindow;
    // The main window may open this one without naming a receiver; the name is compared without
    // regard to case.
    if (!receiver && isMain(whichWindow))
        receiver = Window1::existingInstance();
    m_receiver = receiver;
    m_delivery = std::move(delivery);

    // A new opening: nothing of the last one may be delivered or shown.
    cancelSearch();
    SetLatidude.clear();
    SetLongitude.clear();
    m_searchField->clear();
    m_suggestionsModel->clear();
    m_textLat->clear();
    m_textLon->clear();
    // Set after the fields are emptied, because emptying them runs handlers that may choose
    // another row.
    m_popupLatRef->setCurrentIndex(1);
    m_popupLonRef->setCurrentIndex(1);
    MapView->removeAllPins();
    // With both marks gone and the fields empty, "Set" delivers the map's centre until something
    // is searched, typed or shown.
    m_typed = false;
    m_shown.reset();
}

void WindowAddGPS::cancelSearch()
{
    if (!LocalSearch)
        return;
    LocalSearch->cancel();
    // Deleted later rather than at once, as this can run while the search is still emitting its
    // signal. Clearing the pointer makes a second call harmless.
    LocalSearch->deleteLater();
    LocalSearch = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Place search

void WindowAddGPS::SearchField1_TextChanged(const QString& text)
{
    // Has to be emptied here, since Completer_DidUpdateResults leaves the list alone when nothing
    // was found.
    m_suggestionsModel->clear();
    // An empty text asks for nothing, and completions still on their way for the old text are
    // no longer wanted.
    Completer->setQueryFragment(text);
}

void WindowAddGPS::SearchField1_ReturnPressed()
{
    // The text is tested first, so a blank field does not cost a connection check.
    if (m_searchField->text().trimmed().isEmpty() || !GlobalMethodes::CheckInternet())
        return;
    Completer->searchOnline();
}

void WindowAddGPS::Completer_DidUpdateResults()
{
    const QList<PlaceCompletion> results = Completer->results();
    // An empty answer keeps the suggestions already listed.
    if (results.isEmpty())
        return;
    m_suggestionsModel->setCompletions(results);
}

void WindowAddGPS::SuggestionsList_CellClick(int row)
{
    // Nothing comes back for a row that is no longer there, for instance when the list was emptied
    // in between.
    const std::optional<PlaceCompletion> completion = m_suggestionsModel->completion(row);
    if (!completion)
        return;
    SearchFor(*completion);
}

void WindowAddGPS::SearchFor(const PlaceCompletion& completion)
{
    // One search at a time: the previous one is cancelled before its pointer is overwritten.
    cancelSearch();
    LocalSearch = new PlaceSearch(completion, this);
    connect(LocalSearch, &PlaceSearch::searchFinished, this, &WindowAddGPS::LocalSearch_SearchFinished);
    // Started only after LocalSearch is set and connected; an answer arriving at once would
    // otherwise be lost or taken for that of a replaced search.
    LocalSearch->start();
}

void WindowAddGPS::LocalSearch_SearchFinished(const QList<PlaceMapItem>& items, const QString&)
{
    // The search belongs to this window, so a window that has gone hears nothing; an answer of a
    // search that has been replaced meanwhile is dropped.
    if (sender() && sender() != LocalSearch)
        return;
    // A search that found nothing leaves the fields, the pin and the map as they were.
    if (items.isEmpty())
        return;
    const bool animated = Settings::current().AnimatedMapView;
    // Each pass replaces the texts and the pin of the one before, so with several items the last
    // one stays.
    for (const PlaceMapItem& item : items) {
        SetLatidude = CoordinateText::numberText(item.coordinate.latitude);
        SetLongitude = CoordinateText::numberText(item.coordinate.longitude);
        m_textLat->setText(SetLatidude);
        m_textLon->setText(SetLongitude);
        // Comes after the fields are written, because a popup that follows them may already have
        // pinned the new latitude with the old longitude.
        MapView->removeAllPins();
        MapView->setCenterAtZoom(item.coordinate, SearchZoom, animated);
        MapView->addPin({item.coordinate, item.name});
        m_shown = item.coordinate;
    }
    // Edits made before the search give way to the place found. Writing the fields above did not
    // set the mark, as setText does not emit textEdited.
    m_typed = false;
}

// ---------------------------------------------------------------------------------------------
// Coordinate fields

void WindowAddGPS::TextFieldLat_TextChange()
{
    // The popup follows the text. Together with the comparison in PopupMenuLatRef_Change this ends
    // the exchange between field and popup as soon as both agree.
    const int row = OptionRules::referenceForText(m_textLat->text());
    if (m_popupLatRef->currentIndex() != row)
        m_popupLatRef->setCurrentIndex(row);
}

void WindowAddGPS::TextFieldLon_TextChange()
{
    const int row = OptionRules::referenceForText(m_textLon->text());
    if (m_popupLonRef->currentIndex() != row)
        m_popupLonRef->setCurrentIndex(row);
}

void WindowAddGPS::TextFieldLat_KeyUp()
{
    // Runs on key release, when the field already holds the typed character.
    recentre(QStringLiteral("place"));
}

void WindowAddGPS::TextFieldLon_KeyUp()
{
    recentre(QStringLiteral("Place"));
}

void WindowAddGPS::PopupMenuLatRef_Change()
{
    const QString text = OptionRules::textForReference(m_textLat->text(), m_popupLatRef->currentIndex());
    // Written only when it differs, because setText moves the cursor to the end even for the same
    // text.
    if (text != m_textLat->text())
        m_textLat->setText(text);
    // Needed for a choice made with the mouse, which releases no key in the field.
    recentre(QStringLiteral("place"));
}

void WindowAddGPS::PopupMenuLonRef_Change()
{
    const QString text = OptionRules::textForReference(m_textLon->text(), m_popupLonRef->currentIndex());
    if (text != m_textLon->text())
        m_textLon->setText(text);
    recentre(QStringLiteral("Place"));
}

// Moves the map and its single pin to the position in the two fields. It does nothing while one of
// them is empty, so a half-typed pair leaves the map where it is.
void WindowAddGPS::recentre(const QString& pinTitle)
{
    if (m_textLat->text().isEmpty() || m_textLon->text().isEmpty())
        return;
    // Only a position that could be delivered moves the map; "Set" says what is wrong with the rest.
    const auto typed = CoordinateText::typedPosition(m_textLat->text(), m_textLon->text());
    if (!typed)
        return;
    const GeoCoordinate position{typed->latitude, typed->longitude};
    MapView->removeAllPins();
    MapView->addPin({position, pinTitle});
    MapView->setCenter(position, false);
    // Keeps the exact numbers, which "Set" prefers to reading the centre back from the map.
    m_shown = position;
}

void WindowAddGPS::setGPSPositiononMapView(const QString& latitude, const QString& longitude, const QString& latitudeRef,
                                           const QString& longitudeRef, int mode)
{
    // Empty texts, another mode or a position out of range leave the window unchanged.
    const std::optional<GpsEntry> entry = GpsEntry::of(latitude, longitude, latitudeRef, longitudeRef, mode);
    if (!entry)
        return;
    const GeoCoordinate position{entry->latitude, entry->longitude};
    // Writing the fields sets the reference popups by the signs.
    m_textLat->setText(CoordinateText::numberText(position.latitude));
    m_textLon->setText(CoordinateText::numberText(position.longitude));
    // The popup handlers may have pinned a mix of old and new values while the fields were
    // written, so the pin, the centre and m_shown are set after both.
    MapView->removeAllPins();
    MapView->addPin({position, QStringLiteral("place")});
    MapView->setCenter(position, Settings::current().AnimatedMapView);
    m_shown = position;
    // A position given by the opener does not count as typed.
    m_typed = false;
}

// ---------------------------------------------------------------------------------------------
// Hand-over

std::optional<GeoCoordinate> WindowAddGPS::positionToDeliver() const
{
    if (!SetLatidude.isEmpty() && !SetLongitude.isEmpty())
        return GeoCoordinate{CoordinateText::numberOf(SetLatidude), CoordinateText::numberOf(SetLongitude)};
    // One filled field is enough to get here. A pair that typedPosition refuses gives nothing, so
    // the user gets a message instead of an older position or the map's centre. Two blank fields
    // fall through to those.
    if (m_typed && !(m_textLat->text().trimmed().isEmpty() && m_textLon->text().trimmed().isEmpty())) {
        const auto typed = CoordinateText::typedPosition(m_textLat->text(), m_textLon->text());
        if (!typed)
            return std::nullopt;
        return GeoCoordinate{typed->latitude, typed->longitude};
    }
    // The place last pinned by a search, the fields or the opener, until the user moves the map.
    if (m_shown)
        return m_shown;
    return MapView->center();
}

void WindowAddGPS::PushButton1_Action()
{
    const std::optional<GeoCoordinate> position = positionToDeliver();
    // The window stays open after the message, so the input can be corrected.
    if (!position) {
        showMessage(QStringLiteral("These coordinates cannot be set.\n\nThe latitude must be a number from -90 to 90 "
                                   "and the longitude a number from -180 to 180."));
        return;
    }
    // Splits the signs off: -33.5 and 151.25 go to the main window as 33.5 with row 2 and 151.25
    // with row 1.
    const GpsHandOver h = GpsHandOver::of(position->latitude, position->longitude);
    SetLatidude = h.latitudeText;
    SetLongitude = h.longitudeText;

    // The receiver's code runs below and may close or destroy this window; the guarded pointer
    // then turns null and close() is not called on it.
    QPointer<WindowAddGPS> self(this);
    if (isMain(WhichWindow)) {
        // If the main window is gone the cast gives null and nothing is delivered.
        if (auto* main = qobject_cast<Window1*>(m_receiver.data()))
            main->deliverGpsPosition(h.latitudeText, h.longitudeText, h.latitudeRow, h.longitudeRow);
    } else if (m_receiver && m_delivery) {
        // The callback goes before the interface, and only while the receiver still exists, since
        // it may refer to that object.
        m_delivery(h.latitudeDms, h.longitudeDms, h.latitudeRef, h.longitudeRef);
    } else if (auto* editor = dynamic_cast<GpsMetadataReceiver*>(m_receiver.data())) {
        // GpsMetadataReceiver is no QObject, so a plain dynamic_cast has to cross from one base
        // class of the editor to the other.
        editor->AddGPSMetadata(h.latitudeDms, h.longitudeDms, h.latitudeRef, h.longitudeRef);
    }
    if (self)
        close();
}

void WindowAddGPS::PushButton2_Action()
{
    // Delivers nothing; closeEvent does the cleaning up.
    close();
}

// ---------------------------------------------------------------------------------------------
// Window

bool WindowAddGPS::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        if (watched == m_textLat)
            TextFieldLat_KeyUp();
        else if (watched == m_textLon)
            TextFieldLon_KeyUp();
    }
    // The event is passed on in every case, so the fields handle their keys as usual.
    return QDialog::eventFilter(watched, event);
}

void WindowAddGPS::keyPressEvent(QKeyEvent* event)
{
    // Neither Escape nor Return stands for a button here.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // QDialog would otherwise close on Escape. Return in the search field still starts the
        // online search, as the field emits returnPressed before the key arrives here.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void WindowAddGPS::closeEvent(QCloseEvent* event)
{
    // The next use of the accessor makes a new window, even while this one finishes closing.
    s_window.letGo(this);
    // The window may live on for a moment until its deferred deletion, and no answer should arrive
    // in that time.
    cancelSearch();
    QDialog::closeEvent(event);
}
