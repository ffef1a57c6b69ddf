/*
 * Checks how a typed name becomes a list of places and a chosen place becomes a position.
 * GeoNamesCities answers at once from its own list, and PlaceCompleter delivers those answers
 * later as a signal, adding the geocoder's places only when searchOnline is called. PlaceSearch
 * then turns one completion into a map item, again through a later signal. Online requests go to a
 * FakeGeocoder on this machine, whose address is set for the whole process. The spacing between
 * requests is shared by all geocoders of the run, so tests first wait until a request may go out.
 */
#include "FakeGeocoder.h"

#include "platform/GeoNamesCities.h"
#include "platform/NominatimGeocoder.h"
#include "platform/PlaceCompleter.h"
#include "platform/PlaceSearch.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

QString q(const char* s)
{
    return QString::fromUtf8(s);
}

TEST(GeoNamesCities, ParisAndSydneyComeFirstWithRegionCountryAndPosition)
{
    EXPECT_GT(GeoNamesCities::cityCount(), 20000);
    struct Case { const char* typed; const char* title; const char* subtitle; double lat; double lon; };
    // The second row shows that the beginning of a name is enough and that case does not matter.
    const Case cases[] = {
        {"Paris", "Paris", "Île-de-France Region, France", 48.85, 2.35},
        {"sydn", "Sydney", "New South Wales, Australia", -33.87, 151.21},
        {"Kyoto", "Kyoto", "Kyoto, Japan", 35.02, 135.75},
    };
    for (const Case& c : cases) {
        const QList<PlaceCompletion> found = GeoNamesCities::query(q(c.typed));
        ASSERT_FALSE(found.isEmpty()) << c.typed;
        EXPECT_EQ(found.first().title, q(c.title));
        EXPECT_EQ(found.first().subtitle, q(c.subtitle));
        // The table holds positions to two decimals, so 0.02 degrees leaves room for their
        // rounding.
        EXPECT_NEAR(found.first().coordinate.latitude, c.lat, 0.02);
        EXPECT_NEAR(found.first().coordinate.longitude, c.lon, 0.02);
        EXPECT_EQ(found.first().source, PlaceCompletion::Source::Cities);
    }
    // Nothing typed, or only blanks, must give an empty list and not every city.
    EXPECT_TRUE(GeoNamesCities::query(QString()).isEmpty());
    EXPECT_TRUE(GeoNamesCities::query(q("   ")).isEmpty());
    EXPECT_TRUE(GeoNamesCities::query(q("qqqqzzzz")).isEmpty());
    // The second argument caps the list, even for a letter that begins a great many names.
    EXPECT_LE(GeoNamesCities::query(q("a"), 5).size(), 5);
}

TEST(PlaceCompleter, ResultsArriveAsEventsAndOnlyForTheCurrentFragment)
{
    PlaceCompleter completer;
    QSignalSpy updates(&completer, &PlaceCompleter::didUpdateResults);
    completer.setQueryFragment(q("Paris"));
    EXPECT_EQ(updates.count(), 0); // never inside the call
    // The second fragment replaces the first before the event loop has run, so only Kyoto may be
    // answered.
    completer.setQueryFragment(q("Kyoto"));
    ASSERT_TRUE(updates.wait(5000));
    QTest::qWait(100); // a Paris answer, had it been kept, would have come by now
    EXPECT_EQ(updates.count(), 1);
    ASSERT_FALSE(completer.results().isEmpty());
    for (const PlaceCompletion& c : completer.results())
        EXPECT_TRUE(c.title.contains(q("Kyoto"), Qt::CaseInsensitive)) << c.title.toStdString();

    // An emptied fragment asks nothing and drops what was on its way.
    completer.setQueryFragment(q("Sydney"));
    // No signal announces the emptied list; results() is simply empty, which is why the count
    // stays at 1.
    completer.setQueryFragment(QString());
    QTest::qWait(300);
    EXPECT_EQ(updates.count(), 1);
    EXPECT_TRUE(completer.results().isEmpty());
}

TEST(NominatimGeocoder, AnswersAreReadIntoCompletionsAndNonsenseIsRefused)
{
    // Four entries: a complete one, one without a name, one with latitude 91 and one without a
    // latitude. The last two are dropped while the rest of the answer stays usable.
    const QByteArray good = "[" + FakeGeocoder::place("Tour Eiffel", "Tour Eiffel, Avenue Anatole France, Paris, France", 48.8582599, 2.2945006)
        + "," + "{\"display_name\":\"Gare du Nord, Paris, France\",\"lat\":\"48.88\",\"lon\":\"2.355\"}"
        + "," + "{\"name\":\"Nowhere\",\"display_name\":\"Nowhere\",\"lat\":\"91\",\"lon\":\"0\"}"
        + "," + "{\"name\":\"NoLat\",\"lon\":\"0\"}" + "]";
    const auto places = NominatimGeocoder::parse(good);
    ASSERT_TRUE(places.has_value());
    ASSERT_EQ(places->size(), 2);
    EXPECT_EQ(places->at(0).title, q("Tour Eiffel"));
    // The title is taken off the front of the display name, so it does not appear twice in the
    // list.
    EXPECT_EQ(places->at(0).subtitle, q("Avenue Anatole France, Paris, France"));
    EXPECT_NEAR(places->at(0).coordinate.latitude, 48.85826, 1e-5);
    EXPECT_EQ(places->at(0).source, PlaceCompletion::Source::Geocoder);
    // Without a name, the part of the display name before the first comma becomes the title.
    EXPECT_EQ(places->at(1).title, q("Gare du Nord"));
    EXPECT_EQ(places->at(1).subtitle, q("Paris, France"));

    // Anything but a complete JSON array gives no value. An empty array is a real answer that
    // found nothing, and the check after this loop keeps the two apart.
    for (const char* bad : {"", "{}", "not json", "{\"lat\":1}", "[1,2"})
        EXPECT_FALSE(NominatimGeocoder::parse(QByteArray(bad)).has_value()) << bad;
    EXPECT_TRUE(NominatimGeocoder::parse("[]")->isEmpty());
}

// Points the application's geocoder at a local server for each test. The endpoint is static, so
// TearDown clears it before the server, a member, is destroyed.
class OnlineSearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the test body be skipped, so no test runs without its
        // server.
        ASSERT_TRUE(server.listen());
        NominatimGeocoder::setApplicationEndpoint(server.endpoint());
    }
    void TearDown() override { NominatimGeocoder::setApplicationEndpoint(QString()); }

    // Waits out the spacing a request of an earlier test may still impose.
    static void waitForTurn() { QTest::qWait(NominatimGeocoder::MinimumIntervalMilliseconds + 50); }

    FakeGeocoder server;
};

TEST_F(OnlineSearch, AnExplicitSearchAddsTheGeocodersPlacesAfterTheCities)
{
    waitForTurn();
    server.setAnswer("[" + FakeGeocoder::place("Paris Expo", "Paris Expo, Porte de Versailles, Paris, France", 48.832, 2.287) + "]");
    PlaceCompleter completer;
    QSignalSpy updates(&completer, &PlaceCompleter::didUpdateResults);
    completer.setQueryFragment(q("Paris"));
    ASSERT_TRUE(updates.wait(5000));
    // The number of cities alone, so that the online place can be recognised as the one row added
    // after them.
    const qsizetype cities = completer.results().size();
    ASSERT_GT(cities, 0);
    EXPECT_TRUE(server.requests().isEmpty()); // typing asks nobody online

    completer.searchOnline();
    ASSERT_TRUE(updates.wait(5000));
    const QList<PlaceCompletion> all = completer.results();
    ASSERT_EQ(all.size(), cities + 1);
    EXPECT_EQ(all.first().title, q("Paris"));
    EXPECT_EQ(all.last().title, q("Paris Expo"));
    EXPECT_EQ(all.last().source, PlaceCompletion::Source::Geocoder);

    ASSERT_EQ(server.requests().size(), 1);
    const FakeGeocoder::Request r = server.requests().first();
    EXPECT_EQ(r.userAgent, QByteArray("Quorvel/1.1.2"));
    // The target is a path with its query, from which QUrl takes the part behind the question mark
    // for decoding.
    const QUrlQuery query(QUrl(QString::fromUtf8(r.target)).query());
    EXPECT_EQ(query.queryItemValue(q("q")), q("Paris"));
    EXPECT_EQ(query.queryItemValue(q("format")), q("jsonv2"));

    // A new fragment forgets the online places of the old one.
    completer.setQueryFragment(q("Kyoto"));
    ASSERT_TRUE(updates.wait(5000));
    for (const PlaceCompletion& c : completer.results())
        EXPECT_EQ(c.source, PlaceCompletion::Source::Cities);
}

TEST_F(OnlineSearch, RequestsAreSpacedASecondApartAndTheNewestWaitingSearchWins)
{
    waitForTurn();
    server.setAnswer("[" + FakeGeocoder::place("X", "X, Y", 1, 2) + "]");
    NominatimGeocoder geocoder;
    QSignalSpy found(&geocoder, &NominatimGeocoder::placesFound);
    // The first search may go out at once. The second has to wait and is replaced by the third
    // before its turn comes, so it is never sent.
    geocoder.search(q("first"));
    geocoder.search(q("second"));
    geocoder.search(q("third"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 2 && !geocoder.isBusy(); }, 5000));
    // Time for a request too many to arrive, which the count below would then show.
    QTest::qWait(200);
    const QList<FakeGeocoder::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(requests[0].target.contains("q=first"));
    EXPECT_TRUE(requests[1].target.contains("q=third"));
    // Timers and the server's clock may differ by a few milliseconds, hence the allowance of 20.
    EXPECT_GE(requests[1].atMilliseconds - requests[0].atMilliseconds, NominatimGeocoder::MinimumIntervalMilliseconds - 20);
    // The answer to the first was no longer wanted once the third went out... or came before it.
    ASSERT_GE(found.count(), 1);
    EXPECT_EQ(found.last().at(0).toString(), q("third"));

    // Two geocoders of one run share the spacing.
    NominatimGeocoder other;
    // The turn is free again, so the fourth search goes out at once and only the fifth has to
    // wait. These are requests 2 and 3 of the server's list.
    waitForTurn();
    geocoder.search(q("fourth"));
    other.search(q("fifth"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 4; }, 5000));
    EXPECT_GE(server.requests()[3].atMilliseconds - server.requests()[2].atMilliseconds,
              NominatimGeocoder::MinimumIntervalMilliseconds - 20);
}

TEST_F(OnlineSearch, AFailingOrSlowServerChangesNothing)
{
    struct Case { const char* what; QByteArray answer; int status; bool hold; };
    const Case cases[] = {
        {"server error", "[" + FakeGeocoder::place("A", "A, B", 1, 2) + "]", 500, false},
        {"not json", "<html>busy</html>", 200, false},
        {"slow", "[" + FakeGeocoder::place("A", "A, B", 1, 2) + "]", 200, true},
    };
    for (const Case& c : cases) {
        waitForTurn();
        server.setAnswer(c.answer, c.status);
        // A held answer keeps the request open, and the short timeout set below has to end it.
        server.hold(c.hold);
        PlaceCompleter completer;
        completer.geocoder()->setTimeout(400);
        QSignalSpy updates(&completer, &PlaceCompleter::didUpdateResults);
        completer.setQueryFragment(q("Paris"));
        ASSERT_TRUE(updates.wait(5000)) << c.what;
        // The cities are already listed, and a failed online search must leave exactly this list.
        const QList<PlaceCompletion> before = completer.results();
        completer.searchOnline();
        // For the slow server this ends through the timeout of 400 ms, long before the 5 seconds
        // are over.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !completer.geocoder()->isBusy(); }, 5000)) << c.what;
        QTest::qWait(50);
        EXPECT_EQ(updates.count(), 1) << c.what;
        EXPECT_EQ(completer.results(), before) << c.what;
        // The held answer is let go only after the timeout, and coming so late it must not add
        // anything.
        server.release();
        QTest::qWait(50);
        EXPECT_EQ(updates.count(), 1) << c.what;
    }
}

TEST_F(OnlineSearch, NothingIsAskedWithoutAnEndpoint)
{
    // Takes away the endpoint that SetUp has just set.
    NominatimGeocoder::setApplicationEndpoint(QString());
    NominatimGeocoder geocoder;
    geocoder.search(q("Paris"));
    // The search is dropped at once and not left waiting for an endpoint.
    EXPECT_FALSE(geocoder.isBusy());
    QTest::qWait(50);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(PlaceSearch, TheAnswerComesLaterAndNeverAfterCancelOrDestruction)
{
    PlaceCompletion c{q("Kyoto"), q("Kyoto, Japan"), {35.02107, 135.75385}, PlaceCompletion::Source::Cities};
    PlaceSearch search(c);
    QSignalSpy finished(&search, &PlaceSearch::searchFinished);
    search.start();
    // Callers can rely on the signal coming after start() has returned, even though the position
    // is already known.
    EXPECT_EQ(finished.count(), 0);
    ASSERT_TRUE(finished.wait(1000));
    const auto items = finished.first().at(0).value<QList<PlaceMapItem>>();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first().name, q("Kyoto"));
    EXPECT_EQ(items.first().coordinate, c.coordinate);

    PlaceSearch cancelled(c);
    QSignalSpy none(&cancelled, &PlaceSearch::searchFinished);
    cancelled.start();
    // Cancelled before the event loop runs, so the answer is still on its way at this moment.
    cancelled.cancel();
    QTest::qWait(50);
    EXPECT_EQ(none.count(), 0);

    bool heard = false;
    auto* gone = new PlaceSearch(c);
    // The connection has no receiver object that could end it, so silence after the deletion comes
    // from the search itself.
    QObject::connect(gone, &PlaceSearch::searchFinished, [&] { heard = true; });
    gone->start();
    delete gone;
    QTest::qWait(50);
    EXPECT_FALSE(heard);
}

} // namespace
