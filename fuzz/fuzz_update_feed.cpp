#include "FuzzText.h"

#include "update/AppCastFeed.h"
#include "update/UpdateVersion.h"

#include <QStringList>

#include <limits>

// The update feed as whoever answers at its address writes it, and the version texts in it.
namespace {

int sign(int v)
{
    return (v > 0) - (v < 0);
}

void checkValue(const QString& text, const QString& tag, const QString& value)
{
    const QString opening = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString closing = QStringLiteral("</") + tag + QLatin1Char('>');
    const qsizetype open = text.indexOf(opening);
    if (open < 0) {
        FUZZ_REQUIRE(value.isEmpty());
        return;
    }
    // The value is the text right after the first opening tag, exactly as received, and ends
    // before any closing tag or second opening tag of its own.
    FUZZ_REQUIRE(QStringView(text).mid(open + opening.size()).startsWith(value));
    FUZZ_REQUIRE(!value.contains(closing));
    FUZZ_REQUIRE(!value.contains(opening));
    const qsizetype after = open + opening.size() + value.size();
    FUZZ_REQUIRE(after == text.size() || QStringView(text).mid(after).startsWith(closing)
                 || QStringView(text).mid(after).startsWith(opening));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzzText(data, size);
    const AppCastFeed feed = AppCastFeed::parse(text);
    checkValue(text, QStringLiteral("Version"), feed.version);
    checkValue(text, QStringLiteral("releaseurl"), feed.releaseurl);
    checkValue(text, QStringLiteral("file"), feed.file);
    checkValue(text, QStringLiteral("Chck"), feed.chck);
    checkValue(text, QStringLiteral("SkipupdateMax"), feed.skipupdateMax);
    const int maximum = feed.skipMaximum();
    if (feed.skipupdateMax.trimmed().isEmpty())
        FUZZ_REQUIRE(maximum == 0);

    // Three versions out of the text's lines: the order they are given is a true order.
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QString a = lines.value(0);
    const QString b = lines.value(1);
    const QString c = lines.value(2);
    const int ab = UpdateVersion::compare(a, b);
    FUZZ_REQUIRE(ab >= -1 && ab <= 1);
    FUZZ_REQUIRE(UpdateVersion::compare(a, a) == 0);
    FUZZ_REQUIRE(sign(UpdateVersion::compare(b, a)) == -sign(ab));
    // A missing part is 0, blanks around the text do not count.
    FUZZ_REQUIRE(UpdateVersion::compare(a + QStringLiteral(".0"), a) == 0);
    FUZZ_REQUIRE(UpdateVersion::compare(QLatin1Char(' ') + a + QLatin1Char('\t'), a) == 0);
    const int bc = UpdateVersion::compare(b, c);
    const int ac = UpdateVersion::compare(a, c);
    if (ab <= 0 && bc <= 0)
        FUZZ_REQUIRE(ac <= 0);
    if (ab == 0)
        FUZZ_REQUIRE(ac == bc);
    return 0;
}
