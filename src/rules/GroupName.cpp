/*
 * Strips the leading digits of a group name, as a view into the caller's text.
 */
#include "rules/GroupName.h"

namespace GroupName {

QStringView withoutFamilyNumber(QStringView group)
{
    qsizetype digits = 0;
    while (digits < group.size() && group.at(digits).isDigit())
        ++digits;
    return group.mid(digits);
}

} // namespace GroupName
