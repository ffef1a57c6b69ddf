/*
 * Turns a listed tag and its edited value into ExifTool arguments of the form -Group:Tag=value.
 * valueArguments picks the route: a list tag gets an assignment for each item, a tag for which
 * DateTags returns assignments takes those, and any other tag gets a single one. The list and
 * single routes build their text in assignment, which resolves the listed name through
 * exifToolName.
 */
#include "rules/TagAssignment.h"

#include "rules/DateTags.h"
#include "rules/ListItems.h"
#include "rules/tag_catalogue/LangAltTags.h"
#include "rules/tag_catalogue/TagCatalogue.h"

namespace TagAssignment {

namespace {

// The catalogue's name wins; one it does not know is compacted, so "Camera Model Name" would
// become "CameraModelName" and then "Model".
QString tagNameOf(const QString& group, const QString& listedName)
{
    const QString known = TagCatalogue::shared().exifToolName(group, listedName.trimmed());
    if (!known.isEmpty())
        return known;
    const QString name = compacted(listedName);
    if (name.compare(QLatin1String("CameraModelName"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Model");
    return name;
}

bool isLanguageWord(QStringView word, qsizetype min, qsizetype max, bool digits)
{
    if (word.size() < min || word.size() > max)
        return false;
    for (const QChar c : word) {
        const char16_t u = c.unicode();
        const bool letter = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        if (!letter && !(digits && u >= '0' && u <= '9'))
            return false;
    }
    return true;
}

// The language code ExifTool takes after a tag name: RFC 3066 ("en", "en-US", "x", "i") or
// MIE's "en_CA", after a name without "-" of its own.
bool isLanguageCode(QStringView code)
{
    // The underscore form is tested first, because the split at "-" below would leave "en_CA" as
    // one word and reject it.
    if (code.size() == 5 && code.at(2) == QLatin1Char('_'))
        return isLanguageWord(code.left(2), 2, 2, false) && isLanguageWord(code.mid(3), 2, 2, false);
    const QList<QStringView> parts = code.split(QLatin1Char('-'));
    const QStringView first = parts.first();
    const bool single = first.size() == 1 && QStringLiteral("xXiI").contains(first.at(0));
    if (!single && !isLanguageWord(first, 2, 3, false))
        return false;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        // The part after the first needs two characters, later ones just one.
        if (!isLanguageWord(parts.at(i), i == 1 ? 2 : 1, 8, true))
            return false;
    }
    return true;
}

} // namespace

// A name with a language code, such as "Title-de", comes back shorter from withoutLanguageCode and
// so gets no second suffix.
QString exifToolName(const QString& group, const QString& listedName)
{
    const QString name = tagNameOf(group, listedName);
    // The row of a lang-alt tag without a language is its default language. Written under the
    // bare name, ExifTool would delete the tag's other languages ("Title (de)") with it.
    if (LangAltTags::contains(group, name) && withoutLanguageCode(name) == name)
        return name + QStringLiteral("-x-default");
    return name;
}

QString compacted(const QString& listedName)
{
    QString name = listedName;
    name.remove(QLatin1Char(' '));
    name.remove(QLatin1Char('/'));
    return name;
}

QString withoutLanguageCode(const QString& tagName)
{
    const qsizetype dash = tagName.indexOf(QLatin1Char('-'));
    // The cut is at the first dash, since a code can hold dashes itself: "Title-x-default" gives
    // "Title". "By-line" stays whole, because "line" is too long for a language.
    if (dash <= 0 || !isLanguageCode(QStringView(tagName).mid(dash + 1)))
        return tagName;
    return tagName.left(dash);
}

QString assignment(const QString& group, const QString& listedName, const QString& value)
{
    return QLatin1Char('-') + group + QLatin1Char(':') + exifToolName(group, listedName) + QLatin1Char('=')
           + value;
}

QString deletion(const QString& group, const QString& listedName)
{
    return assignment(group, listedName, QString());
}

QStringList listItemsOption(bool itemsHoldCommas)
{
    // The separator would apply to the whole command, so one item with a comma turns it off for
    // every list.
    if (itemsHoldCommas)
        return {};
    return {QStringLiteral("-sep"), ListItems::separator()};
}

QStringList itemArguments(const QString& group, const QString& listedName, const QStringList& items)
{
    // No item left: the list goes, as an emptied text tag does.
    if (items.isEmpty())
        return {assignment(group, listedName, QString())};
    QStringList arguments;
    arguments.reserve(items.size());
    for (const QString& item : items)
        arguments.append(assignment(group, listedName, item));
    return arguments;
}

QStringList valueArguments(const QString& group, const QString& listedName, const QString& value,
                           const QStringList& itemsAsRead)
{
    // A value of nothing but commas and blanks leaves no items, which deletes the tag.
    if (TagCatalogue::shared().holdsList(group, listedName))
        return itemArguments(group, listedName, ListItems::meant(value, itemsAsRead));
    QStringList dated = DateTags::companionAssignments(group, listedName, value);
    if (dated.isEmpty())
        return {assignment(group, listedName, value)};
    return dated;
}

} // namespace TagAssignment
