/*
 * Turns ExifTool's refusal of a value into a sentence that lists what the tag takes. The
 * single-line explained() pulls the tag name out of the message, looks it up among the offered
 * tags and builds the text; the list overload does so line by line, keeping order and count.
 */
#include "editor/ValueChoices.h"

#include "rules/TagAssignment.h"

#include <QRegularExpression>

namespace ValueChoices {

namespace {

bool offersItsValue(const Offered& o)
{
    return o.values.contains(o.value, Qt::CaseInsensitive);
}

// A maker's lens list runs to hundreds: the first ones say what kind of value is meant.
constexpr qsizetype MaxValuesNamed = 24;

QString listed(const QStringList& values)
{
    QStringList shown;
    for (const QString& v : values.mid(0, MaxValuesNamed))
        shown.append(v.isEmpty() ? QStringLiteral("(empty)") : QLatin1Char('"') + v + QLatin1Char('"'));
    // With 30 values, 24 are named and "and 6 more" closes the list.
    if (values.size() > MaxValuesNamed)
        shown.append(QStringLiteral("and %1 more").arg(values.size() - MaxValuesNamed));
    return shown.join(QStringLiteral(", "));
}

} // namespace

QString explained(const QString& line, const QList<Offered>& offered)
{
    // "Can't convert IFD0:Orientation (not in PrintConv)" gives "Orientation" and "not in": group
    // prefixes are dropped, so the lookup goes by tag name alone.
    static const QRegularExpression refused(
        QStringLiteral("Can't convert (?:[^\\s:]+:)*([^\\s:]+) \\((not in|matches more than one) PrintConv\\)"));
    const QRegularExpressionMatch m = refused.match(line);
    if (!m.hasMatch())
        return line;
    const QString tag = m.captured(1);
    // The tag of that name whose value is none of its values; then any tag of that name.
    const Offered* found = nullptr;
    for (const Offered& o : offered) {
        if (o.values.isEmpty() || TagAssignment::exifToolName(o.group, o.listedName).compare(tag, Qt::CaseInsensitive) != 0)
            continue;
        // The first match stands unless its value is in its own list and a later match's is not,
        // since the later one is then the likelier cause.
        if (!found || (!offersItsValue(o) && offersItsValue(*found)))
            found = &o;
    }
    if (!found)
        return line;
    const QString which = m.captured(2) == QLatin1String("not in")
                              ? QStringLiteral("is not one of them")
                              : QStringLiteral("fits more than one of them; type the whole value");
    // One arg() call fills all five places, so a "%1" inside a value stays plain text.
    return QStringLiteral("\"%1\" (%2) takes one of these values: %3. \"%4\" %5.")
        .arg(found->listedName, found->group, listed(found->values), found->value, which);
}

QStringList explained(const QStringList& lines, const QList<Offered>& offered)
{
    QStringList out;
    for (const QString& line : lines)
        out.append(explained(line, offered));
    return out;
}

} // namespace ValueChoices
