#include "rules/ListItems.h"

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
    const QStringList pieces = value.split(separator());
    // The items as read that still stand first and last, in their order, are those items: an
    // edit in the middle, or items added at the end, leave them as they were even where the
    // pieces could be cut into items another way ("a, b" beside "a" and "b").
    qsizetype head = 0;    // pieces taken from the front
    qsizetype headItems = 0;
    for (const QString& item : itemsAsRead) {
        const qsizetype n = item.count(separator()) + 1;
        if (head + n > pieces.size() || pieces.mid(head, n).join(separator()) != item)
            break;
        head += n;
        ++headItems;
    }
    qsizetype tail = 0; // pieces taken from the back
    qsizetype tailItems = 0;
    for (qsizetype k = itemsAsRead.size() - 1; k >= headItems; --k) {
        const QString& item = itemsAsRead.at(k);
        const qsizetype n = item.count(separator()) + 1;
        if (head + tail + n > pieces.size() || pieces.mid(pieces.size() - tail - n, n).join(separator()) != item)
            break;
        tail += n;
        ++tailItems;
    }

    // Between them, a run of pieces that makes up an item as read holding a comma is that item;
    // every other piece is typed text.
    QSet<QString> whole;
    qsizetype longest = 1;
    for (const QString& item : itemsAsRead) {
        if (item.contains(QLatin1Char(',')) && !isBlank(item)) {
            whole.insert(item);
            longest = qMax(longest, item.count(separator()) + 1);
        }
    }
    QStringList items = itemsAsRead.mid(0, headItems);
    const qsizetype end = pieces.size() - tail;
    for (qsizetype i = head; i < end;) {
        qsizetype taken = 0;
        for (qsizetype n = qMin(longest, end - i); n >= 1 && !whole.isEmpty(); --n) {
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
        for (const QString& part : pieces.at(i).split(typedSeparator()))
            items.append(part);
        ++i;
    }
    items += itemsAsRead.mid(itemsAsRead.size() - tailItems);
    items.removeIf(isBlank);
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
