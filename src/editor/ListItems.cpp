#include "editor/ListItems.h"

#include <QRegularExpression>
#include <QSet>

namespace ListItems {

namespace {

// ExifTool's split of a typed list under "-sep ', '": a comma and any blanks after it.
const QRegularExpression& typedSeparator()
{
    static const QRegularExpression comma(QStringLiteral(",\\s*"));
    return comma;
}

bool isBlank(const QString& item)
{
    return item.trimmed().isEmpty();
}

} // namespace

QString separator()
{
    return QStringLiteral(", ");
}

QString joined(const QStringList& items)
{
    return items.join(separator());
}

QStringList meant(const QString& value, const QStringList& itemsAsRead)
{
    // Only an item holding a comma can be cut apart below; every other one is a piece of its own.
    QSet<QString> whole;
    qsizetype longest = 1;
    for (const QString& item : itemsAsRead) {
        if (item.contains(QLatin1Char(',')) && !isBlank(item)) {
            whole.insert(item);
            longest = qMax(longest, item.count(separator()) + 1);
        }
    }
    const QStringList pieces = value.split(separator());
    QStringList items;
    for (qsizetype i = 0; i < pieces.size();) {
        qsizetype taken = 0;
        for (qsizetype n = qMin(longest, pieces.size() - i); n >= 1 && !whole.isEmpty(); --n) {
            if (whole.contains(pieces.mid(i, n).join(separator()))) {
                taken = n;
                break;
            }
        }
        if (taken > 0) {
            items.append(pieces.mid(i, taken).join(separator()));
            i += taken;
            continue;
        }
        for (const QString& part : pieces.at(i).split(typedSeparator())) {
            if (!isBlank(part))
                items.append(part);
        }
        ++i;
    }
    return items;
}

bool anyHoldsComma(const QStringList& items)
{
    for (const QString& item : items) {
        if (item.contains(QLatin1Char(',')))
            return true;
    }
    return false;
}

QStringList split(const QString& value, QChar separator)
{
    return value.split(separator);
}

} // namespace ListItems
