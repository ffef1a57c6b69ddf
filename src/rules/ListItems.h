#pragma once

#include <QString>
#include <QStringList>

// The items of a list tag (IPTC Keywords, XMP Subject) as the editors show and write them. The
// grouped listing joins a list's items with ", ", so ["Smith, John", "dog"] and ["Smith",
// "John", "dog"] read alike; the items as read are kept beside such a row
// (ExifDataNodes::OriginalItems), and an edit writes every one of them it leaves standing back
// whole. Only what the user typed is split into items.
namespace ListItems {

// ", ": how the listing joins the items, and how the editors show them.
QString separator();
QString joined(const QStringList& items);

// The items `value` means, given the items as read: the value is taken apart at ", "; the items
// as read that still open and close it, in their order, stay those items; between them a run of
// pieces that makes up an item as read ("Smith, John") is that item, whole, wherever it now
// stands; any other piece is typed text, split at each comma and the blanks after it, as
// ExifTool splits a typed list. An empty or blank item is no item: "cat, , dog" is two.
QStringList meant(const QString& value, const QStringList& itemsAsRead = {});

// Whether an item holds a comma: ExifTool's splitting of typed lists would cut it apart.
bool anyHoldsComma(const QStringList& items);

// The items of a value as ExifTool's listing, given `separator` (-sep), prints them: the value
// split at it. `separator` is a character no item holds (ItemsReading picks one).
QStringList split(const QString& value, QChar separator);

} // namespace ListItems
