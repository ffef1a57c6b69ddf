/*
 * Checks the bookkeeping of a photo import without a window, a timer or real files. A picking
 * starts with begin, which turns the types offered by the items into requests; arrived and failed
 * then report each outcome together with the generation of the picking it belongs to. The test
 * asks timerStep what a timer should do next: wait, hand the files over, or stop. The destination
 * names are checked too, with a set of paths in place of the disk.
 */
#include "main_window/PhotosImport.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

const QString heic = QStringLiteral("public.heic");
const QString jpeg = QStringLiteral("public.jpeg");
const QString png = QStringLiteral("public.png");

TEST(PhotosImport, PreferenceListDecidesNotTheOfferedOrder)
{
    struct Case { QStringList offered; QString chosen; };
    // Types are compared without regard to case but returned as the item spelled them, because
    // that spelling is what gets requested. The whole name must match: "public.jpeg-2000x" does
    // not pass as a JPEG, and the general "public.image" is not enough.
    const Case cases[] = {
        {{jpeg, heic}, heic},
        {{QStringLiteral("PUBLIC.JPEG"), QStringLiteral("public.image")}, QStringLiteral("PUBLIC.JPEG")},
        {{QStringLiteral("com.canon.cr2-raw-image"), QStringLiteral("com.adobe.raw-image")}, QStringLiteral("com.adobe.raw-image")},
        {{QStringLiteral("public.image"), QStringLiteral("public.movie")}, QString()},
        {{QStringLiteral("public.jpeg-2000x")}, QString()},
        {{}, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PhotosImport::preferredType(c.offered), c.chosen) << c.offered.join(QLatin1Char(',')).toStdString();
    // Pins the length of the list, so a type added or dropped has to be changed here as well.
    EXPECT_EQ(PhotosImport::preferredTypes().size(), 10);
}

TEST(PhotosImport, CountsOnlyItemsThatOfferAPreferredType)
{
    PhotosImport import;
    const auto requests = import.begin({{jpeg}, {QStringLiteral("public.movie")}, {png, heic}});
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].resultIndex, 0);
    EXPECT_EQ(requests[0].type, jpeg);
    // The index is the place in the picking, not among the requests: the movie at 1 is skipped and
    // the third item keeps 2, so the caller can find its result again.
    EXPECT_EQ(requests[1].resultIndex, 2);
    EXPECT_EQ(requests[1].type, heic);
    EXPECT_EQ(import.expectedCount(), 2);
    EXPECT_EQ(import.timerStep(), PhotosImport::Step::Wait);

    const quint64 g = import.generation();
    import.arrived(g, QStringLiteral("/t/b.jpg"));
    EXPECT_EQ(import.timerStep(), PhotosImport::Step::Wait);
    import.arrived(g, QStringLiteral("/t/a.heic"));
    ASSERT_EQ(import.timerStep(), PhotosImport::Step::HandOver);
    // Handed on in the order of arrival, and only once.
    EXPECT_EQ(import.handOver(), (QStringList{QStringLiteral("/t/b.jpg"), QStringLiteral("/t/a.heic")}));
    EXPECT_EQ(import.timerStep(), PhotosImport::Step::Stop);
    EXPECT_EQ(import.files().size(), 2); // kept until the next picking
}

TEST(PhotosImport, CancelledOrUnusablePickingRequestsNothing)
{
    PhotosImport import;
    EXPECT_TRUE(import.begin({}).isEmpty());
    EXPECT_EQ(import.timerStep(), PhotosImport::Step::Stop);
    // Items without a usable type end the same way as no items at all: no request, and nothing to
    // wait for.
    EXPECT_TRUE(import.begin({{QStringLiteral("public.movie")}}).isEmpty());
    EXPECT_EQ(import.timerStep(), PhotosImport::Step::Stop);
}

TEST(PhotosImport, FailedDeliveriesLowerTheCount)
{
    PhotosImport import;
    import.begin({{jpeg}, {jpeg}, {jpeg}});
    const quint64 g = import.generation();
    import.arrived(g, QStringLiteral("/t/1.jpg"));
    import.failed(g);
    // One of three has failed, so two are expected and one is there: still waiting. The next
    // arrival makes it two of two.
    EXPECT_EQ(import.timerStep(), PhotosImport::Step::Wait);
    import.arrived(g, QStringLiteral("/t/3.jpg"));
    EXPECT_EQ(import.timerStep(), PhotosImport::Step::HandOver);
    EXPECT_EQ(import.handOver().size(), 2);

    import.begin({{jpeg}, {png}});
    import.failed(import.generation());
    import.failed(import.generation());
    // Zero files of zero expected would also look complete, so this case has to lead to Stop and
    // not to HandOver.
    EXPECT_EQ(import.expectedCount(), 0);
    EXPECT_EQ(import.timerStep(), PhotosImport::Step::Stop); // nothing is ever handed on empty
}

TEST(PhotosImport, LateFilesOfAnOlderPickingNeverJoin)
{
    PhotosImport import;
    import.begin({{jpeg}, {jpeg}});
    const quint64 old = import.generation();
    import.arrived(old, QStringLiteral("/t/old1.jpg"));
    import.begin({{png}});
    const quint64 current = import.generation();
    EXPECT_NE(old, current);
    EXPECT_TRUE(import.files().isEmpty());
    import.arrived(old, QStringLiteral("/t/old2.jpg"));
    import.failed(old);
    // Had the old failure counted, the expected number would have dropped from 1 to 0 and the new
    // picture would never be handed over.
    EXPECT_EQ(import.expectedCount(), 1);
    EXPECT_EQ(import.timerStep(), PhotosImport::Step::Wait);
    import.arrived(current, QStringLiteral("/t/new.png"));
    EXPECT_EQ(import.handOver(), QStringList{QStringLiteral("/t/new.png")});
}

TEST(PhotosImport, SameNamesGetUniqueDestinations)
{
    PhotosImport import;
    import.begin({{jpeg}, {jpeg}, {jpeg}, {jpeg}});
    // Reserved names are never added to this set. The second request can therefore avoid "_2" only
    // because the import remembers what it has given out.
    QSet<QString> onDisk{QStringLiteral("/t/IMG_1.jpg")};
    auto exists = [&onDisk](const QString& p) { return onDisk.contains(p); };

    const QString a = import.reserveDestination(QStringLiteral("/t"), QStringLiteral("IMG_1.jpg"), exists);
    const QString b = import.reserveDestination(QStringLiteral("/t"), QStringLiteral("IMG_1.jpg"), exists); // a still moving
    EXPECT_EQ(a, QStringLiteral("/t/IMG_1_2.jpg"));
    EXPECT_EQ(b, QStringLiteral("/t/IMG_1_3.jpg"));
    EXPECT_EQ(import.reserveDestination(QStringLiteral("/t"), QStringLiteral("other.png"), exists), QStringLiteral("/t/other.png"));
    EXPECT_EQ(import.reserveDestination(QStringLiteral("/t"), QStringLiteral("noext"), exists), QStringLiteral("/t/noext"));

    // A failed move frees its name again.
    import.failed(import.generation(), a);
    // "_3" is still reserved, but the search starts again at the lowest number and finds "_2"
    // free.
    EXPECT_EQ(import.reserveDestination(QStringLiteral("/t"), QStringLiteral("IMG_1.jpg"), exists), a);
}

} // namespace
