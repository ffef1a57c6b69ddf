/*
 * Compares dotted versions part by part as digit strings, never converting to an integer, so a
 * part cannot overflow.
 */
#include "update/UpdateVersion.h"

#include <QStringList>

namespace UpdateVersion {

namespace {

// The leading digits of a part without its leading zeros; "" is zero.
QString digitsOf(const QString& part)
{
    qsizetype end = 0;
    while (end < part.size() && part.at(end).isDigit() && part.at(end).unicode() < 128)
        ++end;
    qsizetype start = 0;
    while (start < end && part.at(start) == QLatin1Char('0'))
        ++start;
    return part.mid(start, end - start);
}

// Relies on digitsOf having removed leading zeros: the longer run is then the larger number, so
// "10" beats "9", and equal lengths compare digit by digit.
int compareDigits(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return QString::compare(a, b);
}

} // namespace

int compare(const QString& a, const QString& b)
{
    const QStringList left = a.trimmed().split(QLatin1Char('.'));
    const QStringList right = b.trimmed().split(QLatin1Char('.'));
    const qsizetype parts = qMax(left.size(), right.size());
    for (qsizetype i = 0; i < parts; ++i) {
        // value(i) is an empty string past the end of the shorter list, which digitsOf treats as
        // zero.
        const int order = compareDigits(digitsOf(left.value(i).trimmed()), digitsOf(right.value(i).trimmed()));
        if (order != 0)
            return order < 0 ? -1 : 1;
    }
    return 0;
}

} // namespace UpdateVersion
