/*
 * Slashes go before the emptiness test, so a part holding only "/" is treated as empty.
 */
#include "app/BackupNameRules.h"

namespace BackupNameRules {

QString afterFocusLost(const QString& ownText, const QString& otherText, bool isPrefix)
{
    QString text = ownText;
    text.remove(QLatin1Char('/'));
    if (text.isEmpty() && otherText.isEmpty())
        return isPrefix ? DefaultPrefix : DefaultSuffix;
    return text;
}

Parts effective(const QString& prefix, const QString& suffix)
{
    Parts parts{prefix, suffix};
    parts.prefix.remove(QLatin1Char('/'));
    parts.suffix.remove(QLatin1Char('/'));
    // One non-empty part is enough: "" and "_b" stay as they are, "/" and "" become "Original_"
    // and "".
    if (parts.prefix.isEmpty() && parts.suffix.isEmpty())
        parts.prefix = DefaultPrefix;
    return parts;
}

} // namespace BackupNameRules
