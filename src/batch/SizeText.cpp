/*
 * Turns a byte count into short text, using the first unit whose limit lies above the count.
 */
#include "batch/SizeText.h"

namespace GlobalMethodes {

QString ConvertToMB(quint64 bytes)
{
    struct Unit
    {
        quint64 below; // first count that no longer uses this unit
        double divisor;
        const char* name;
    };
    static constexpr Unit units[] = {
        {1000ULL * 1000ULL, 1e3, " KB"},
        {1000ULL * 1000ULL * 1000ULL, 1e6, " MB"},
        {1000ULL * 1000ULL * 1000ULL * 1000ULL, 1e9, " GB"},
    };
    if (bytes < 1000)
        return QString::number(bytes) + QStringLiteral(" Bytes");
    // The limits must stay in ascending order, as the first match wins: 2500000 is past the KB
    // limit but below the MB one, giving "2.50 MB".
    for (const Unit& unit : units) {
        if (bytes < unit.below)
            return QString::number(double(bytes) / unit.divisor, 'f', 2) + QLatin1String(unit.name);
    }
    return QString::number(double(bytes) / 1e12, 'f', 2) + QStringLiteral(" TB");
}

} // namespace GlobalMethodes
