/*
 * Tests the GPS window by its controls, from the typed name or coordinates to what "Set" hands
 * over. A position can come from the opener, from a found place, from the fields or, with nothing
 * entered, from the map centre. The main window gets it as decimals through the non-modal showing,
 * an editor as degrees, minutes and seconds through openForEditor, which blocks until the window
 * closes. Modal tests therefore queue their actions with whileModal before they open it. The
 * window is a single instance, and the services around it are static, so the fixture resets them
 * all.
 */
#include "FakeGeocoder.h"

#include "app/GlobalMethodes.h"
#include "app/Settings.h"
#include "batch/CheckInternet.h"
#include "main_window/MainWindowServices.h"
#include "main_window/Window1.h"
#include "pickers/GpsMetadataReceiver.h"
#include "pickers/PlaceCompletionModel.h"
#include "pickers/WindowAddGPS.h"
#include "platform/MapView.h"
#include "platform/NominatimGeocoder.h"
#include "platform/PlaceCompleter.h"
#include "platform/SegmentedControl.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QString q(const char* s)
{
    return QString::fromUtf8(s);
}

// An editor as the GPS window sees it: a window that takes four texts.
class RecordingEditor : public QWidget, public GpsMetadataReceiver
{
public:
    void AddGPSMetadata(const QString& lat, const QString& lon, const QString& latRef, const QString& lonRef) override
    {
        calls << QStringList{lat, lon, latRef, lonRef};
    }
    // One entry for each delivery, so tests can tell no delivery, one and several apart.
    QList<QStringList> calls;
};

class GpsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GlobalMethodes::resetModuleState();
        GlobalMethodes::setReachabilityForTesting(true);
        // The settings are read through the fixture's field when asked for, so the line below, and
        // any test, can still change them afterwards.
        Settings::setSource([this] { return settings; });
        settings.AnimatedMapView = false;
        WindowAddGPS::setMessageSink([this](const QString& text) { messages << text; });
    }
    void TearDown() override
    {
        // The window goes first, while the sink and the settings source it may use are still in
        // place. Both hold this fixture's address and are cleared next.
        if (WindowAddGPS* w = WindowAddGPS::existingInstance())
            delete w;
        WindowAddGPS::setMessageSink({});
        Settings::setSource({});
        GlobalMethodes::resetCheckInternetForTesting();
        // Some tests set the endpoint to a server that lives only in the test body, so it is
        // already gone here and its address must not stay behind.
        NominatimGeocoder::setApplicationEndpoint(QString());
        GlobalMethodes::resetModuleState();
    }

    // Runs `inside` once the modal window is up; a stuck test closes it after a while.
    static void whileModal(std::function<void(WindowAddGPS*)> inside)
    {
        // Shared by both timers, as this function returns long before they fire. The pointer turns
        // null with the window, so a test that opens several windows in a row does not have a
        // later one closed by an earlier timer.
        auto shown = std::make_shared<QPointer<WindowAddGPS>>();
        QTimer::singleShot(0, [inside, shown] {
            WindowAddGPS* w = WindowAddGPS::existingInstance();
            // A fatal failure leaves only this lambda, not the test that queued it.
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->isModal());
            *shown = w;
            inside(w);
        });
        // Only the window this call was for, should it still be open.
        QTimer::singleShot(8000, [shown] {
            if (*shown)
                (*shown)->close();
        });
    }

    static void type(WindowAddGPS* w, const QString& text)
    {
        // Focus comes first, as in real use, so the keys meet the field in its normal state.
        w->SearchField1()->setFocus();
        QTest::keyClicks(w->SearchField1(), text);
    }

    static bool waitForSuggestions(WindowAddGPS* w)
    {
        // Suggestions come through the event loop, and five seconds allow for the first, slower
        // reading of the cities.
        return QTest::qWaitFor([w] { return w->suggestionsModel()->rowCount() > 0; }, 5000);
    }

    // Types a place name and clicks the first suggestion, as the user would.
    static void chooseFirstSuggestion(WindowAddGPS* w, const QString& text)
    {
        type(w, text);
        // A fatal failure here returns to the caller, which then continues with its own checks.
        ASSERT_TRUE(waitForSuggestions(w));
        const QModelIndex first = w->suggestionsModel()->index(0, 0);
        const QRect cell = w->SuggestionsList()->visualRect(first);
        // An earlier choice may have left a latitude behind. Waiting merely for a text that is not
        // empty would then end at once, before the new place has arrived.
        const QString before = w->SetLatidude;
        // Mouse events of an item view go to its viewport, and visualRect is given in the
        // viewport's coordinates.
        QTest::mouseClick(w->SuggestionsList()->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_TRUE(QTest::qWaitFor([w, before] { return !w->SetLatidude.isEmpty() && w->SetLatidude != before; }, 3000));
    }

    SettingsSnapshot settings;
    QStringList messages;
};

TEST_F(GpsWindowTest, TheWindowHasItsControlsAndKeepsThemInPlaceWhenResized)
{
    WindowAddGPS* w = WindowAddGPS::instance();
    // A second call gives the same window instead of building another.
    EXPECT_EQ(WindowAddGPS::instance(), w);
    EXPECT_EQ(w->windowTitle(), q("Set GPS Information"));
    EXPECT_EQ(w->size(), QSize(600, 828));
    EXPECT_EQ(w->SearchField1()->placeholderText(), q("Search the location you want to add"));
    EXPECT_EQ(w->suggestionsModel()->columnCount(), 2);
    EXPECT_EQ(w->Label1()->text(), q("Latitude"));
    EXPECT_EQ(w->Label2()->text(), q("Longitude"));
    QStringList latRows, lonRows;
    for (int i = 0; i < 3; ++i) {
        latRows << w->PopupMenuLatRef()->itemText(i);
        lonRows << w->PopupMenuLonRef()->itemText(i);
    }
    EXPECT_EQ(latRows, (QStringList{QString(), q("N (north)"), q("S (south)")}));
    EXPECT_EQ(lonRows, (QStringList{QString(), q("E (east)"), q("W (west)")}));
    // Row 0 is blank, yet a new window starts with north and east. The same row numbers are used
    // for the hand-over to the main window.
    EXPECT_EQ(w->PopupMenuLatRef()->currentIndex(), 1);
    EXPECT_EQ(w->PopupMenuLonRef()->currentIndex(), 1);
    EXPECT_EQ(w->PushButton2()->text(), q("Cancel"));
    EXPECT_EQ(w->PushButton1()->text(), q("Set"));
    // In a dialog, Return would press an auto-default button. With all of these off, Return in the
    // search field is free for the online search.
    EXPECT_FALSE(w->PushButton1()->autoDefault() || w->PushButton1()->isDefault());
    EXPECT_FALSE(w->PushButton2()->autoDefault() || w->PushButton2()->isDefault());
    EXPECT_EQ(w->MapView, w->Map());
    EXPECT_TRUE(w->MapView->showsScale() && w->MapView->showsZoomControls() && w->MapView->showsCompass());
    EXPECT_EQ(w->SegmentedControl1()->parentWidget(), w->Map());
    EXPECT_EQ(w->SegmentedControl1()->selectedSegment(), 0);
    EXPECT_TRUE(w->SetLatidude.isEmpty() && w->SetLongitude.isEmpty() && w->WhichWindow.isEmpty());
    EXPECT_TRUE(w->MapView->pins().isEmpty());
    // A search object exists only once a place has been chosen.
    EXPECT_EQ(w->LocalSearch, nullptr);
    for (QWidget* control : w->findChildren<QWidget*>()) {
        // Helper widgets made by Qt carry no name or one that begins with "qt_", and the window
        // has no say in how they are described.
        if (control->objectName().isEmpty() || control->objectName().startsWith(q("qt_")))
            continue;
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
    }

    w->show();
    // 200 wider and 172 higher than at the start, so a control that fails to move or stretch shows
    // in the numbers below.
    w->resize(800, 1000);
    QCoreApplication::processEvents();
    // The map takes up the extra space: 800 less 20 on either side gives 760. It ends at 304 + 653
    // = 957, which is 12 above the buttons.
    EXPECT_EQ(w->Map()->geometry(), QRect(20, 304, 760, 653));
    EXPECT_EQ(w->SearchField1()->geometry(), QRect(20, 20, 760, 22));
    EXPECT_EQ(w->SuggestionsList()->geometry(), QRect(20, 54, 760, 193));
    // The coordinate fields keep their place and width, as only the controls around them stretch.
    EXPECT_EQ(w->TextFieldLat()->geometry(), QRect(77, 261, 146, 22));
    // "Set" stays at the right: 700 + 80 leaves a margin of 20, and "Cancel" ends 21 before it.
    EXPECT_EQ(w->PushButton1()->geometry(), QRect(700, 969, 80, 20));
    EXPECT_EQ(w->PushButton2()->geometry(), QRect(599, 969, 80, 20));
    EXPECT_EQ(w->SegmentedControl1()->geometry().left(), 0);
    // QRect::bottom() is the last row inside the rectangle, hence the 1 added to get the distance
    // from the map's lower edge.
    EXPECT_EQ(w->Map()->height() - (w->SegmentedControl1()->geometry().bottom() + 1), 20);

    // Return and Escape press no button and do not close the window.
    QTest::keyClick(w, Qt::Key_Escape);
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_EQ(WindowAddGPS::existingInstance(), w);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(GpsWindowTest, MapTypesAndTheFlyoverCamera)
{
    WindowAddGPS* w = WindowAddGPS::instance();
    struct Step { int segment; MapType type; double pitch; };
    // The order counts. Standard is the type at the start, so it comes last to be a real change,
    // and there it shows that the pitch of 45 set by the flyover remains.
    const Step steps[] = {
        {1, MapType::Satellite, 0}, {2, MapType::Hybrid, 0}, {3, MapType::SatelliteFlyover, 45}, {0, MapType::Standard, 45},
    };
    for (const Step& s : steps) {
        static_cast<QAbstractButton*>(w->SegmentedControl1()->segment(s.segment))->click();
        EXPECT_EQ(w->MapView->mapType(), s.type);
        EXPECT_EQ(w->MapView->camera().pitch, s.pitch);
    }
    // Altitude and heading of the flyover also outlast the return to the standard map.
    EXPECT_EQ(w->MapView->camera().altitude, 500);
    EXPECT_EQ(w->MapView->camera().heading, 45);
}

TEST_F(GpsWindowTest, TypingSuggestsCitiesAndAClickMakesThePlaceThePosition)
{
    WindowAddGPS* w = WindowAddGPS::instance();
    w->setWhichWindow(q("Main"));
    w->show();
    // One letter is left out so that the next key has a filled list to empty.
    type(w, q("Kyot"));
    EXPECT_EQ(w->suggestionsModel()->rowCount(), 0); // results come later, never inside the keystroke
    ASSERT_TRUE(waitForSuggestions(w));
    QTest::keyClick(w->SearchField1(), Qt::Key_O);
    EXPECT_EQ(w->suggestionsModel()->rowCount(), 0); // every change empties the list first
    ASSERT_TRUE(waitForSuggestions(w));
    const QModelIndex title = w->suggestionsModel()->index(0, 0);
    EXPECT_EQ(title.data().toString(), q("Kyoto"));
    EXPECT_EQ(w->suggestionsModel()->index(0, 1).data().toString(), q("Kyoto, Japan"));

    QTest::mouseClick(w->SuggestionsList()->viewport(), Qt::LeftButton, {}, w->SuggestionsList()->visualRect(title).center());
    // The click only starts a search, and its answer needs the event loop, which has not run
    // since.
    EXPECT_TRUE(w->SetLatidude.isEmpty()); // the search answers later
    ASSERT_TRUE(QTest::qWaitFor([w] { return !w->SetLatidude.isEmpty(); }, 3000));
    EXPECT_NEAR(w->TextFieldLat()->text().toDouble(), 35.02, 0.01);
    EXPECT_NEAR(w->TextFieldLon()->text().toDouble(), 135.75, 0.01);
    // The field shows the same text that the window keeps as the found latitude.
    EXPECT_EQ(w->TextFieldLat()->text(), w->SetLatidude);
    EXPECT_EQ(w->PopupMenuLatRef()->currentIndex(), 1);
    EXPECT_EQ(w->PopupMenuLonRef()->currentIndex(), 1);
    // The place found is the one pin on the map, and the second choice below replaces it instead
    // of adding to it.
    ASSERT_EQ(w->MapView->pins().size(), 1);
    EXPECT_EQ(w->MapView->pins().first().title, q("Kyoto"));
    EXPECT_EQ(w->MapView->zoom(), WindowAddGPS::SearchZoom);
    EXPECT_NEAR(w->MapView->center().latitude, 35.02, 0.01);

    // Southern and western: the fields carry the "-", the popups say S and W.
    w->SearchField1()->clear();
    // Clearing the search text empties the suggestions, though the position found before is still
    // held. The helper below therefore waits for a different latitude.
    EXPECT_EQ(w->suggestionsModel()->rowCount(), 0);
    chooseFirstSuggestion(w, q("Buenos"));
    EXPECT_TRUE(w->TextFieldLat()->text().startsWith(QLatin1Char('-')));
    EXPECT_TRUE(w->SetLongitude.startsWith(QLatin1Char('-')));
    EXPECT_EQ(w->PopupMenuLatRef()->currentIndex(), 2);
    EXPECT_EQ(w->PopupMenuLonRef()->currentIndex(), 2);
    ASSERT_EQ(w->MapView->pins().size(), 1);
    EXPECT_EQ(w->MapView->pins().first().title, q("Buenos Aires"));
}

TEST_F(GpsWindowTest, AnimatedMapViewDecidesWhetherTheMapGlides)
{
    for (bool animated : {false, true}) {
        settings.AnimatedMapView = animated;
        // Each round builds its own window, which is deleted at the end, so nothing of the other
        // setting is carried over.
        WindowAddGPS* w = WindowAddGPS::instance();
        w->show();
        chooseFirstSuggestion(w, q("Paris"));
        // Asked directly after the place has arrived, because a glide ends by itself and would be
        // missed after a longer wait.
        EXPECT_EQ(w->MapView->isAnimating(), animated);
        ASSERT_TRUE(QTest::qWaitFor([w] { return !w->MapView->isAnimating(); }, 3000));
        // Both ways end at the same zoom and centre; the setting changes only how the map gets
        // there.
        EXPECT_EQ(w->MapView->zoom(), WindowAddGPS::SearchZoom);
        EXPECT_NEAR(w->MapView->center().latitude, 48.85, 0.01);
        delete w;
    }
}

TEST_F(GpsWindowTest, FieldsAndReferencePopupsKeepInStepAndMoveThePin)
{
    WindowAddGPS* w = WindowAddGPS::instance();
    w->show();
    QLineEdit* lat = w->TextFieldLat();
    QLineEdit* lon = w->TextFieldLon();
    QComboBox* latRef = w->PopupMenuLatRef();

    // A lone "-" is no number, but it already says south, and removing it goes back to north.
    QTest::keyClicks(lat, q("-"));
    EXPECT_EQ(latRef->currentIndex(), 2);
    QTest::keyClick(lat, Qt::Key_Backspace);
    EXPECT_EQ(latRef->currentIndex(), 1);
    EXPECT_TRUE(w->MapView->pins().isEmpty()); // a key released while a field is empty moves nothing

    QTest::keyClicks(lon, q("20"));
    // With a longitude in place, each key typed here can move the pin: first to 1, then to 12, and
    // at last to 12.5. It remains one pin.
    QTest::keyClicks(lat, q("12.5"));
    ASSERT_EQ(w->MapView->pins().size(), 1);
    EXPECT_EQ(w->MapView->pins().first(), (MapPin{{12.5, 20}, q("place")}));
    QTest::keyClicks(lon, q("5"));
    EXPECT_EQ(w->MapView->pins().first(), (MapPin{{12.5, 20}, q("place")})); // 205 is no longitude: not moved
    QTest::keyClick(lon, Qt::Key_Backspace);
    // The coordinates are the same as before, so the capital letter is what tells that the key
    // released in the longitude field has set the pin again.
    EXPECT_EQ(w->MapView->pins().first(), (MapPin{{12.5, 20}, q("Place")}));
    EXPECT_NEAR(w->MapView->center().latitude, 12.5, 1e-9);

    struct Step { int row; const char* before; const char* after; int rowAfter; };
    // South puts a "-" in front and north takes one away. From "--12.5" one is left over, so the
    // text still says south and the popup returns to row 2. The blank row leaves the text alone,
    // and an empty field gets just the "-".
    const Step steps[] = {
        {2, "12.5", "-12.5", 2}, {1, "-12.5", "12.5", 1}, {1, "--12.5", "-12.5", 2}, {0, "-12.5", "-12.5", 0},
        {2, "", "-", 2},
    };
    for (const Step& s : steps) {
        lat->setText(q(s.before));
        // Choosing the current row again would send no change signal. The third step depends on
        // the text for this: the popup stands at 1, and setting "--12.5" has to move it to 2
        // first.
        ASSERT_NE(latRef->currentIndex(), s.row);
        latRef->setCurrentIndex(s.row);
        EXPECT_EQ(lat->text(), q(s.after)) << s.before << " row " << s.row;
        EXPECT_EQ(latRef->currentIndex(), s.rowAfter) << s.before << " row " << s.row;
    }
}

TEST_F(GpsWindowTest, AnOpenersPositionFillsTheFieldsAndPinsTheMap)
{
    struct Case { const char *lat, *lon, *latRef, *lonRef; int mode; const char *latText, *lonText; int latRow, lonRow; };
    // References turn unsigned texts negative: 8 + 32/60 + 19.44/3600 is 8.5387333333, and "West"
    // adds the minus. A letter at the end of the text does no harm, and without references the
    // sign in the text decides.
    const Case cases[] = {
        {"47 deg 22' 11.52\" N", "8 deg 32' 19.44\" W", "North", "West", 0, "47.3698666667", "-8.5387333333", 1, 2},
        {"33° 52' 7.68\"", "151° 12' 33.48\"", "South", "East", 0, "-33.8688", "151.2093", 2, 1},
        {"-33.8688", "151.2093", "S", "E", 1, "-33.8688", "151.2093", 2, 1},
        {"45", "-12.5", "", "", 1, "45", "-12.5", 1, 2},
    };
    for (const Case& c : cases) {
        WindowAddGPS* w = WindowAddGPS::instance();
        w->setWhichWindow(q("Single"));
        // Called directly, without showing the window, so the fields and the pin do not depend on
        // it being visible.
        w->setGPSPositiononMapView(q(c.lat), q(c.lon), q(c.latRef), q(c.lonRef), c.mode);
        EXPECT_EQ(w->TextFieldLat()->text(), q(c.latText)) << c.lat;
        EXPECT_EQ(w->TextFieldLon()->text(), q(c.lonText)) << c.lon;
        EXPECT_EQ(w->PopupMenuLatRef()->currentIndex(), c.latRow) << c.lat;
        EXPECT_EQ(w->PopupMenuLonRef()->currentIndex(), c.lonRow) << c.lon;
        ASSERT_EQ(w->MapView->pins().size(), 1);
        EXPECT_EQ(w->MapView->pins().first().title, q("place"));
        EXPECT_NEAR(w->MapView->pins().first().coordinate.latitude, q(c.latText).toDouble(), 1e-9);
        // The next case starts with a new window and not with the texts and the pin of this one.
        delete w;
    }

    // Refused entries change nothing.
    WindowAddGPS* w = WindowAddGPS::instance();
    // A good position first, so that the refused ones have something they could spoil.
    w->setGPSPositiononMapView(q("10"), q("20"), {}, {}, 1);
    const GeoCoordinate centre = w->MapView->center();
    struct Refused { const char *lat, *lon; int mode; };
    // An empty text, an unknown mode and values out of range are covered. 90 degrees 30 minutes is
    // 90.5, which only the sum shows to be too large.
    for (const Refused& r : {Refused{"", "20", 1}, Refused{"10", "", 1}, Refused{"10", "20", 2}, Refused{"95", "20", 1},
                             Refused{"10", "181", 1}, Refused{"90 deg 30' 0\"", "1 deg 0' 0\"", 0}}) {
        // South and West are passed along, so even a partly applied entry would show, as a "-" in
        // front of 10 or 20.
        w->setGPSPositiononMapView(q(r.lat), q(r.lon), q("South"), q("West"), r.mode);
        EXPECT_EQ(w->TextFieldLat()->text(), q("10")) << r.lat;
        EXPECT_EQ(w->TextFieldLon()->text(), q("20")) << r.lat;
        EXPECT_EQ(w->MapView->center(), centre);
        EXPECT_EQ(w->MapView->pins().size(), 1);
    }
}

TEST_F(GpsWindowTest, SetHandsTheMainWindowUnsignedDegreesWithTheRowsOfTheSigns)
{
    Window1 main;
    struct Case { const char *lat, *lon; const char *latText, *lonText; int latRow, lonRow; };
    const Case cases[] = {
        {"48.85837", "2.2945", "48.85837", "2.2945", 1, 1},
        {"-33.8688", "151.2093", "-33.8688", "151.2093", 2, 1},
        {"-22.9068", "-43.1729", "-22.9068", "-43.1729", 2, 2},
        {"0.00001", "-0.00001", "0.00001", "-0.00001", 1, 2},
    };
    for (const Case& c : cases) {
        // The main window is the same for all cases, so old texts must not be able to pass for a
        // new delivery.
        main.TextFieldLat()->clear();
        main.TextFieldLon()->clear();
        WindowAddGPS* w = WindowAddGPS::instance();
        // The opener's name is accepted in lower case too, while other tests use "Main".
        w->setWhichWindow(q("main"), &main);
        w->showNonModal();
        EXPECT_FALSE(w->isModal());
        // Typed key by key, so the popups follow the signs through the same path as a user's
        // input.
        QTest::keyClicks(w->TextFieldLon(), q(c.lon));
        QTest::keyClicks(w->TextFieldLat(), q(c.lat));
        w->PushButton1()->click();
        EXPECT_EQ(WindowAddGPS::existingInstance(), nullptr); // "Set" closes it
        // The "-" stands in the main window's field and row 2 in its popup; the two have to agree.
        EXPECT_EQ(main.TextFieldLat()->text(), q(c.latText)) << c.lat;
        EXPECT_EQ(main.TextFieldLon()->text(), q(c.lonText)) << c.lon;
        EXPECT_EQ(main.PopupMenuLatRef()->currentIndex(), c.latRow);
        EXPECT_EQ(main.PopupMenuLonRef()->currentIndex(), c.lonRow);
        // There is no event loop between the rounds, so the closed window's deferred deletion is
        // carried out here before the next one is made.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(GpsWindowTest, SetHandsAnEditorDegreesMinutesSecondsAndWordReferences)
{
    RecordingEditor editor;
    struct Case { const char *lat, *lon, *latRef, *lonRef; QStringList expected; };
    const Case cases[] = {
        {"48 deg 51' 30.132\"", "2 deg 17' 40.2\"", "North", "East", {q("48° 51' 30.132\""), q("2° 17' 40.2\""), q("North"), q("East")}},
        {"33 deg 52' 7.68\"", "151 deg 12' 33.48\"", "South", "East", {q("33° 52' 7.68\""), q("151° 12' 33.48\""), q("South"), q("East")}},
        {"22 deg 54' 24.48\"", "43 deg 10' 22.44\"", "South", "West", {q("22° 54' 24.48\""), q("43° 10' 22.44\""), q("South"), q("West")}},
        // An editor's own hand-over text reads back to itself.
        {"45° 0' 0\"", "151° 12' 33.48\"", "", "", {q("45° 0' 0\""), q("151° 12' 33.48\""), q("North"), q("East")}},
    };
    for (const Case& c : cases) {
        editor.calls.clear();
        whileModal([](WindowAddGPS* w) { w->PushButton1()->click(); });
        // Returns only after the queued click has closed the window, so the delivery can be
        // checked on the next lines.
        WindowAddGPS::openForEditor(&editor, q("Single"), q(c.lat), q(c.lon), q(c.latRef), q(c.lonRef));
        EXPECT_EQ(WindowAddGPS::existingInstance(), nullptr);
        // Exactly one call, as a second delivery would write the editor's rows twice.
        ASSERT_EQ(editor.calls.size(), 1) << c.lat;
        EXPECT_EQ(editor.calls.first(), c.expected);
    }

    // No position: the map centre, with references from its signs.
    editor.calls.clear();
    whileModal([](WindowAddGPS* w) {
        EXPECT_TRUE(w->TextFieldLat()->text().isEmpty());
        EXPECT_TRUE(w->MapView->pins().isEmpty());
        // Set by hand because nothing else tells where the map stands. 0.25 * 60 gives the 15
        // minutes and 0.5 * 60 the 30 expected below, and the signs become South and West.
        w->MapView->setCenter({-10.25, -20.5}, false);
        w->PushButton1()->click();
    });
    // The kind of editor is recognised whatever the case of its letters.
    WindowAddGPS::openForEditor(&editor, q("sInGlE"), {}, {}, {}, {});
    ASSERT_EQ(editor.calls.size(), 1);
    EXPECT_EQ(editor.calls.first(), (QStringList{q("10° 15' 0\""), q("20° 30' 0\""), q("South"), q("West")}));

    // "Cancel" and the close button deliver nothing.
    for (int way = 0; way < 2; ++way) {
        editor.calls.clear();
        whileModal([way](WindowAddGPS* w) {
            if (way == 0)
                w->PushButton2()->click();
            else
                w->close();
        });
        WindowAddGPS::openForEditor(&editor, q("Single"), q("10 deg 0' 0\""), q("20 deg 0' 0\""), q("North"), q("East"));
        EXPECT_TRUE(editor.calls.isEmpty());
        EXPECT_EQ(WindowAddGPS::existingInstance(), nullptr);
    }
}

TEST_F(GpsWindowTest, OnlyTheActivePerFileEditorReceivesAndAGoneOneReceivesNothing)
{
    // Both editors are alive and of the same kind, so the receiver must be chosen by the pointer
    // passed in and not by the name "Multi".
    auto first = std::make_unique<RecordingEditor>();
    auto second = std::make_unique<RecordingEditor>();
    whileModal([](WindowAddGPS* w) { w->PushButton1()->click(); });
    WindowAddGPS::openForEditor(second.get(), q("Multi"), q("10 deg 0' 0\""), q("20 deg 0' 0\""), q("South"), q("East"));
    EXPECT_TRUE(first->calls.isEmpty());
    ASSERT_EQ(second->calls.size(), 1);
    EXPECT_EQ(second->calls.first().at(2), q("South"));

    whileModal([](WindowAddGPS* w) { w->PushButton1()->click(); });
    WindowAddGPS::openForEditor(first.get(), q("Multi"), q("1 deg 0' 0\""), q("2 deg 0' 0\""), q("North"), q("West"));
    ASSERT_EQ(first->calls.size(), 1);
    // Still the one call from before: the window opened for the first editor does not reach the
    // second.
    EXPECT_EQ(second->calls.size(), 1);

    // The editor closes while its GPS window is open: "Set" reaches nobody and nothing breaks.
    RecordingEditor* gone = second.get();
    whileModal([&second](WindowAddGPS* w) {
        second.reset();
        w->PushButton1()->click();
    });
    WindowAddGPS::openForEditor(gone, q("Multi"), q("1 deg 0' 0\""), q("2 deg 0' 0\""), q("North"), q("West"));
    // The other editor must not be served in place of the one that is gone.
    EXPECT_EQ(first->calls.size(), 1);
    EXPECT_EQ(WindowAddGPS::existingInstance(), nullptr);
}

TEST_F(GpsWindowTest, AnEditorMayNameItsOwnDeliveryWhichRunsOnlyWhileItLives)
{
    // A plain QWidget without the receiver interface, so the positions can arrive only through the
    // function passed in.
    auto editor = std::make_unique<QWidget>();
    QList<QStringList> delivered;
    // The order of the arguments is latitude, longitude, latitude reference, longitude reference.
    auto deliver = [&delivered](const QString& a, const QString& b, const QString& c, const QString& d) {
        delivered << QStringList{a, b, c, d};
    };
    whileModal([](WindowAddGPS* w) { w->PushButton1()->click(); });
    WindowAddGPS::openForEditor(editor.get(), q("Single"), q("10 deg 30' 0\""), q("20 deg 0' 0\""), q("North"),
                                q("West"), deliver);
    ASSERT_EQ(delivered.size(), 1);
    EXPECT_EQ(delivered.first(), (QStringList{q("10° 30' 0\""), q("20° 0' 0\""), q("North"), q("West")}));

    // Holds the owner by reference, so it destroys whatever the owner holds when the timer fires.
    // That is the widget put in below, because no event loop runs before openForEditor.
    whileModal([&editor](WindowAddGPS* w) {
        editor.reset();
        w->PushButton1()->click();
    });
    QWidget* gone = new QWidget;
    editor.reset(gone);
    WindowAddGPS::openForEditor(gone, q("Multi"), q("1 deg 0' 0\""), q("2 deg 0' 0\""), q("North"), q("East"), deliver);
    // The function and its list are still usable after the widget has gone, so the count stays at
    // 1 because the window checks the editor's life before it calls.
    EXPECT_EQ(delivered.size(), 1);
}

TEST_F(GpsWindowTest, ASearchResultWinsOverPanningAndTypingUntilTheNextOpening)
{
    RecordingEditor editor;
    whileModal([](WindowAddGPS* w) {
        // The place found is kept apart from the fields and the map, and "Set" prefers it to both.
        chooseFirstSuggestion(w, q("sydn"));
        w->TextFieldLat()->setFocus();
        QTest::keyClicks(w->TextFieldLat(), q("1"));
        // The drag moves the map centre, which would be the position if nothing had been found.
        QTest::mouseMove(w->Map(), QPoint(200, 200));
        QTest::mousePress(w->Map(), Qt::LeftButton, {}, QPoint(200, 200));
        QTest::mouseMove(w->Map(), QPoint(260, 230));
        QTest::mouseRelease(w->Map(), Qt::LeftButton, {}, QPoint(260, 230));
        w->PushButton1()->click();
    });
    WindowAddGPS::openForEditor(&editor, q("Single"), {}, {}, {}, {});
    ASSERT_EQ(editor.calls.size(), 1);
    // Sydney lies at about 33.87 degrees south, and 0.87 * 60 is 52.2, hence 52 whole minutes. The
    // seconds are left open, as they hang on the exact entry in the list of cities.
    EXPECT_TRUE(editor.calls.first().at(0).startsWith(q("33° 52'")));
    EXPECT_EQ(editor.calls.first().at(2), q("South"));
    EXPECT_EQ(editor.calls.first().at(3), q("East"));

    // Reached again while open (the main window's non-modal showing), the window starts clean.
    Window1 main;
    WindowAddGPS* w = WindowAddGPS::instance();
    w->setWhichWindow(q("Main"), &main);
    w->showNonModal();
    chooseFirstSuggestion(w, q("Kyoto"));
    // Naming the opener again is what clears the window: the place found, the pins, the
    // suggestions and the texts all go, while the window itself stays.
    w->setWhichWindow(q("Main"), &main);
    EXPECT_EQ(WindowAddGPS::existingInstance(), w);
    EXPECT_TRUE(w->SetLatidude.isEmpty() && w->SetLongitude.isEmpty());
    EXPECT_TRUE(w->MapView->pins().isEmpty());
    EXPECT_EQ(w->suggestionsModel()->rowCount(), 0);
    EXPECT_TRUE(w->SearchField1()->text().isEmpty());
    EXPECT_TRUE(w->TextFieldLat()->text().isEmpty());
    // Panning now makes the map centre the position.
    w->MapView->setCenter({12, 34}, false);
    // The arrow key pans the map, so the longitude must leave 34. The centre is read afterwards
    // because the size of the step is not fixed here.
    QTest::keyClick(w->Map(), Qt::Key_Left);
    const GeoCoordinate centre = w->MapView->center();
    EXPECT_NE(centre.longitude, 34);
    // The fields are empty and no place has been found since the clearing, so the map centre is
    // what gets delivered.
    w->PushButton1()->click();
    EXPECT_NEAR(main.TextFieldLat()->text().toDouble(), centre.latitude, 1e-9);
    EXPECT_NEAR(main.TextFieldLon()->text().toDouble(), centre.longitude, 1e-9);
}

TEST_F(GpsWindowTest, TypedCoordinatesThatAreNoPositionAreRefusedWithAMessage)
{
    RecordingEditor editor;
    struct Case { const char *lat, *lon; };
    for (const Case& c : {Case{"abc", "20"}, Case{"95", "20"}, Case{"10", "-181"}, Case{"10", ""}, Case{"1e3", "2"}}) {
        // Both lists are shared by all rounds, and the checks below count from zero.
        messages.clear();
        editor.calls.clear();
        whileModal([c, this](WindowAddGPS* w) {
            QTest::keyClicks(w->TextFieldLat(), q(c.lat));
            QTest::keyClicks(w->TextFieldLon(), q(c.lon));
            w->PushButton1()->click();
            // Checked inside the window's loop, before "Cancel", since the refusal must show while
            // the window is still open.
            EXPECT_EQ(messages.size(), 1);
            EXPECT_EQ(WindowAddGPS::existingInstance(), w); // still open, to be put right
            // A refused "Set" leaves the window open, so without this click openForEditor would go
            // on blocking until the late timer closes it.
            w->PushButton2()->click();
        });
        WindowAddGPS::openForEditor(&editor, q("Single"), q("10 deg 0' 0\""), q("20 deg 0' 0\""), q("North"), q("East"));
        EXPECT_TRUE(editor.calls.isEmpty()) << c.lat;
        // value() gives an empty text when no message came, so the check fails without reading
        // past the end of the list.
        EXPECT_TRUE(messages.value(0).startsWith(q("These coordinates cannot be set."))) << c.lat;
    }
}

TEST_F(GpsWindowTest, WithoutANetworkTheEditorsOpenNothing)
{
    GlobalMethodes::setReachabilityForTesting(false);
    RecordingEditor editor;
    // No whileModal is queued here, as the call has to return at once after its message, without a
    // window.
    WindowAddGPS::openForEditor(&editor, q("Single"), q("1 deg 0' 0\""), q("2 deg 0' 0\""), q("North"), q("East"));
    EXPECT_EQ(messages, QStringList{q("No Internet Connection Found.")});
    EXPECT_EQ(WindowAddGPS::existingInstance(), nullptr);
    EXPECT_TRUE(editor.calls.isEmpty());
}

TEST_F(GpsWindowTest, AResultArrivingAfterTheWindowClosedIsDropped)
{
    WindowAddGPS* w = WindowAddGPS::instance();
    w->show();
    // Started directly with a ready completion, so an answer is on its way as soon as the line
    // below begins to type.
    w->SearchFor(PlaceCompletion{q("Kyoto"), q("Kyoto, Japan"), {35.02, 135.75}, PlaceCompletion::Source::Cities});
    type(w, q("Paris"));
    w->PushButton2()->click();
    // Long enough for the pending answers and the window's own deletion to run. A result that
    // still reached the closed window would show here.
    QTest::qWait(300);
    EXPECT_EQ(WindowAddGPS::existingInstance(), nullptr);

    // An online search still on its way when the window closes.
    FakeGeocoder server;
    ASSERT_TRUE(server.listen());
    server.setAnswer("[" + FakeGeocoder::place("Paris Expo", "Paris Expo, Paris, France", 48.83, 2.28) + "]");
    // The server keeps its answer back, so the window can be closed while the request is certainly
    // open.
    server.hold(true);
    NominatimGeocoder::setApplicationEndpoint(server.endpoint());
    w = WindowAddGPS::instance();
    w->show();
    type(w, q("Paris"));
    ASSERT_TRUE(waitForSuggestions(w));
    QTest::keyClick(w->SearchField1(), Qt::Key_Return);
    // An earlier test may have used up the present turn, and three seconds cover the wait for the
    // next one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 3000));
    w->close();
    // Only now does the answer go out, to a window that is already closed.
    server.release();
    QTest::qWait(300);
    EXPECT_EQ(WindowAddGPS::existingInstance(), nullptr);
}

TEST_F(GpsWindowTest, EnterAddsTheGeocodersPlacesToTheSuggestions)
{
    FakeGeocoder server;
    ASSERT_TRUE(server.listen());
    server.setAnswer("[" + FakeGeocoder::place("Paris Expo", "Paris Expo, Porte de Versailles, Paris, France", 48.832, 2.287) + "]");
    NominatimGeocoder::setApplicationEndpoint(server.endpoint());
    // The spacing between requests also counts those of earlier tests. Waiting it out lets the
    // request leave as soon as Enter is pressed.
    QTest::qWait(NominatimGeocoder::MinimumIntervalMilliseconds);
    WindowAddGPS* w = WindowAddGPS::instance();
    w->show();
    type(w, q("Paris"));
    ASSERT_TRUE(waitForSuggestions(w));
    const int cities = w->suggestionsModel()->rowCount();
    // Typing alone asks only the built-in cities; the server hears of the name with Enter.
    EXPECT_TRUE(server.requests().isEmpty());
    QTest::keyClick(w->SearchField1(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([w, cities] { return w->suggestionsModel()->rowCount() == cities + 1; }, 3000));
    EXPECT_EQ(w->suggestionsModel()->index(0, 0).data().toString(), q("Paris"));
    // Rows count from 0, so with `cities` rows from the list the geocoder's place has exactly this
    // index.
    const QModelIndex last = w->suggestionsModel()->index(cities, 0);
    EXPECT_EQ(last.data().toString(), q("Paris Expo"));
    QTest::mouseClick(w->SuggestionsList()->viewport(), Qt::LeftButton, {}, w->SuggestionsList()->visualRect(last).center());
    ASSERT_TRUE(QTest::qWaitFor([w] { return !w->SetLatidude.isEmpty(); }, 3000));
    // A geocoder's place goes the same way as a city, and its latitude arrives with all the
    // decimals the server sent.
    EXPECT_EQ(w->SetLatidude, q("48.832"));
    EXPECT_EQ(w->MapView->pins().first().title, q("Paris Expo"));

    // Without a network Enter asks nobody.
    GlobalMethodes::setReachabilityForTesting(false);
    // A request must be free to go out at once at this point. Otherwise one that was wrongly made
    // could still be waiting for its turn when the server is checked, and would go unnoticed.
    QTest::qWait(NominatimGeocoder::MinimumIntervalMilliseconds);
    QTest::keyClick(w->SearchField1(), Qt::Key_Return);
    QTest::qWait(200);
    // The count includes the earlier request, so 1 means that this Enter added none.
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(GpsWindowTest, TheMainWindowsSetButtonOpensItWithThePositionAndGetsItBack)
{
    MainWindowServices::reset();
    // The shared main window is used here, not a local one, and it has to be deleted at the end of
    // the test.
    Window1* main = Window1::instance();
    main->TextFieldLat()->setText(q("-33.8688"));
    main->TextFieldLon()->setText(q("151.2093"));
    // Returns with the window open, as the main window shows it non-modally, so no queued action
    // is needed.
    main->PushButton4()->click();
    WindowAddGPS* w = WindowAddGPS::existingInstance();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->WhichWindow, q("Main"));
    EXPECT_EQ(w->TextFieldLat()->text(), q("-33.8688"));
    EXPECT_EQ(w->PopupMenuLatRef()->currentIndex(), 2);
    main->PushButton4()->click(); // again while open: the same window
    EXPECT_EQ(WindowAddGPS::existingInstance(), w);

    chooseFirstSuggestion(w, q("Kyoto"));
    // The Kyoto result replaces the Sydney position that the window was opened with, in both
    // fields and both popups.
    w->PushButton1()->click();
    EXPECT_NEAR(main->TextFieldLat()->text().toDouble(), 35.02, 0.01);
    EXPECT_NEAR(main->TextFieldLon()->text().toDouble(), 135.75, 0.01);
    EXPECT_EQ(main->PopupMenuLatRef()->currentIndex(), 1);
    EXPECT_EQ(main->PopupMenuLonRef()->currentIndex(), 1);

    // Fields that hold no position: the window is made for "Main" but not shown.
    main->TextFieldLat()->setText(q("95"));
    main->PushButton4()->click();
    // "Set" has closed the former window, so the pointer has to be fetched again before it is
    // used.
    w = WindowAddGPS::existingInstance();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->WhichWindow, q("Main"));
    delete main;
}

} // namespace
