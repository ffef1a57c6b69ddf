/*
 * Turns stored catalogue lines into entries. parse fills the fields that come from the line
 * itself, while tagName, datePart and list keep their defaults here.
 */
#include "rules/tag_catalogue/TagCatalogueEntry.h"

TagCatalogueEntry TagCatalogueEntry::parse(const QString& line)
{
    TagCatalogueEntry entry;
    entry.text = line;
    // For example, "1S'Flash'*0#1" gives a writable entry of kind S, named Flash, with the values
    // 0 and 1.
    entry.writable = line.startsWith(QLatin1Char('1'));
    entry.kind = (line.size() > 1 && line.at(1).toUpper() == QLatin1Char('D')) ? QStringLiteral("D")
                                                                               : QStringLiteral("S");
    const qsizetype open = line.indexOf(QLatin1Char('\''));
    if (open >= 0) {
        const qsizetype close = line.indexOf(QLatin1Char('\''), open + 1);
        entry.name = close < 0 ? line.mid(open + 1) : line.mid(open + 1, close - open - 1);
    }
    const qsizetype star = line.indexOf(QLatin1Char('*'));
    if (star >= 0) {
        entry.hasValueList = true;
        entry.values = splitValues(QStringView(line).mid(star + 1));
    }
    return entry;
}

QStringList TagCatalogueEntry::splitValues(QStringView stored)
{
    // Without a backslash nothing can be escaped, so a plain split gives the same result as the
    // loop below.
    if (!stored.contains(QLatin1Char('\\')))
        return stored.toString().split(QLatin1Char('#'), Qt::KeepEmptyParts);
    QStringList values;
    QString current;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QChar c = stored.at(i);
        // Only "\#" and "\\" are escapes, and any other backslash stays as text: "C\#4#D" gives
        // "C#4" and "D".
        if (c == QLatin1Char('\\') && i + 1 < stored.size()
            && (stored.at(i + 1) == QLatin1Char('#') || stored.at(i + 1) == QLatin1Char('\\'))) {
            current.append(stored.at(++i));
        } else if (c == QLatin1Char('#')) {
            values.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    values.append(current);
    return values;
}
