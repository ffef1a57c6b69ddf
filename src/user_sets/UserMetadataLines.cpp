#include "user_sets/UserMetadataLines.h"

#include "editor/TagAssignment.h"
#include "editor/tag_catalogue/FileSystemTags.h"

#include <QFile>

#include <algorithm>

namespace UserMetadataLines {

namespace {

// "&" up to and including ";" of the longest reference decoded here.
constexpr qsizetype MaxReferenceLength = 13;

const char* const skipTexts[] = {
    "<rdf:",  "</rdf", "xmlns:",     "<ExifTool:", "<System:",  "<File:",       "<JFIF:",       "<IFD",     "<InteropIFD",
    "<Composite:", "<Apple:", "<Olympus:", "<MPF", "<ICC-header:", "<MPImage", "<ICC_Profile", "<PrintIM",
};

bool hasSkipText(const QString& line)
{
    for (const char* skip : skipTexts) {
        if (line.contains(QLatin1String(skip), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString compact(const QString& name)
{
    QString n = name;
    n.remove(QLatin1Char(' '));
    n.remove(QLatin1Char('/'));
    return n;
}

QString characterProblem(const QString& name, const QString& what)
{
    if (name.isEmpty())
        return QStringLiteral("the %1 name is empty").arg(what);
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u == '*' || u == '?')
            return QStringLiteral("\"%1\" in a %2 name stands for any number of tags").arg(QString(c), what);
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_'
                        || u == '-';
        if (!ok)
            return QStringLiteral("the %1 name holds \"%2\"").arg(what, QString(c));
    }
    return {};
}

// Words of letters, digits and "_" joined by single "-". ExifTool reads a "-" at the end as its
// delete-if-equal or shift operator ("Artist-=Ann"), and "all" as a word anywhere in the argument
// as its wildcard ("all-en" is every tag in English).
QString wordProblem(const QString& name, const QString& what)
{
    if (name.startsWith(QLatin1Char('-')))
        return QStringLiteral("the %1 name begins with \"-\"").arg(what);
    if (name.endsWith(QLatin1Char('-')))
        return QStringLiteral("a %1 name ending in \"-\" deletes or shifts values instead of writing one").arg(what);
    if (name.contains(QLatin1String("--")))
        return QStringLiteral("the %1 name holds \"--\"").arg(what);
    for (const QStringView word : QStringView(name).split(QLatin1Char('-'))) {
        if (word.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("\"all\" in a %1 name stands for every tag").arg(what);
    }
    return {};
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
    if (code.size() == 5 && code.at(2) == QLatin1Char('_'))
        return isLanguageWord(code.left(2), 2, 2, false) && isLanguageWord(code.mid(3), 2, 2, false);
    const QList<QStringView> parts = code.split(QLatin1Char('-'));
    const QStringView first = parts.first();
    const bool single = first.size() == 1 && QStringLiteral("xXiI").contains(first.at(0));
    if (!single && !isLanguageWord(first, 2, 3, false))
        return false;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (!isLanguageWord(parts.at(i), i == 1 ? 2 : 1, 8, true))
            return false;
    }
    return true;
}

} // namespace

QString withoutLanguageCode(const QString& tagName)
{
    const qsizetype dash = tagName.indexOf(QLatin1Char('-'));
    if (dash <= 0 || !isLanguageCode(QStringView(tagName).mid(dash + 1)))
        return tagName;
    return tagName.left(dash);
}

QString groupProblem(const QString& group)
{
    // Unlike a tag name, a group goes into the argument as written, so it is not compacted.
    const QString g = group;
    if (QString problem = characterProblem(g, QStringLiteral("group")); !problem.isEmpty())
        return problem;
    if (QString problem = wordProblem(g, QStringLiteral("group")); !problem.isEmpty())
        return problem;
    // ExifTool takes a leading family number ("1System", "0File") as part of the group.
    qsizetype digits = 0;
    while (digits < g.size() && g.at(digits).isDigit())
        ++digits;
    const QStringView name = QStringView(g).mid(digits);
    if (name.compare(QLatin1String("File"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("the %1 group describes the file itself").arg(g);
    return {};
}

QString tagProblem(const QString& tagName)
{
    static const char* const pseudoTags[] = {"FileName", "Directory", "TestName", "HardLink",
                                             "SymLink",  "Geotag",    "Geosync",  "Geotime"};
    // ExifTool's shortcuts: one name for a list of tags ("Common" deletes Model, Make and more).
    static const char* const shortcuts[] = {"AllDates",  "Canon",      "ColorSpaceTags", "Common", "CommonIFD0",
                                            "LargeTags", "MakerNotes", "Nikon",          "Unsafe", "ls-l"};
    const QString t = compact(tagName);
    if (QString problem = characterProblem(t, QStringLiteral("tag")); !problem.isEmpty())
        return problem;
    if (QString problem = wordProblem(t, QStringLiteral("tag")); !problem.isEmpty())
        return problem;
    // "FileModifyDate-en" is still the file's date: the lists hold for the name without its
    // language code too.
    for (const QString& name : {t, withoutLanguageCode(t)}) {
        for (const char* pseudo : pseudoTags) {
            if (name.compare(QLatin1String(pseudo), Qt::CaseInsensitive) == 0)
                return QStringLiteral("%1 would move, rename or link the file instead of writing a tag").arg(name);
        }
        for (const char* shortcut : shortcuts) {
            if (name.compare(QLatin1String(shortcut), Qt::CaseInsensitive) == 0)
                return QStringLiteral("%1 stands for a list of tags, not one").arg(name);
        }
        if (FileSystemTags::contains(name))
            return QStringLiteral("%1 would change the file itself instead of writing a tag").arg(name);
    }
    return {};
}

QString decodeCharacterReferences(const QString& text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        // A reference is at most "&#x10FFFF;" long: looking further for its ";" would make a
        // value of many "&" cost the square of its length.
        qsizetype semi = -1;
        if (c == QLatin1Char('&')) {
            const qsizetype stop = std::min(text.size(), i + MaxReferenceLength);
            for (qsizetype j = i + 1; j < stop; ++j) {
                if (text.at(j) == QLatin1Char(';')) {
                    semi = j;
                    break;
                }
            }
        }
        if (semi < 0) {
            out.append(c);
            ++i;
            continue;
        }
        const QString ref = text.mid(i + 1, semi - i - 1);
        QString decoded;
        if (ref == QLatin1String("amp"))
            decoded = QStringLiteral("&");
        else if (ref == QLatin1String("lt"))
            decoded = QStringLiteral("<");
        else if (ref == QLatin1String("gt"))
            decoded = QStringLiteral(">");
        else if (ref == QLatin1String("quot"))
            decoded = QStringLiteral("\"");
        else if (ref == QLatin1String("apos"))
            decoded = QStringLiteral("'");
        else if (ref.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const uint code = (ref.size() > 1 && (ref.at(1) == QLatin1Char('x') || ref.at(1) == QLatin1Char('X')))
                                  ? ref.mid(2).toUInt(&ok, 16)
                                  : ref.mid(1).toUInt(&ok, 10);
            if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                const char32_t cp = code;
                decoded = QString::fromUcs4(&cp, 1);
            }
        }
        if (decoded.isEmpty()) {
            out.append(c);
            ++i;
            continue;
        }
        out.append(decoded);
        i = semi + 1;
    }
    return out;
}

QString exifToolTagName(const QString& group, const QString& tagName)
{
    return TagAssignment::exifToolName(group, tagName); // the catalogue's name where it knows the tag
}

QString assignment(const QString& group, const QString& tagName, const QString& value)
{
    return QLatin1Char('-') + group + QLatin1Char(':') + exifToolTagName(group, tagName) + QLatin1Char('=') + value;
}

Result read(const QString& text)
{
    Result result;
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.isEmpty() || !lines.first().contains(QLatin1String("xml version"), Qt::CaseInsensitive))
        return result;
    result.headerFound = true;
    // The last element is what follows the last line feed: never read.
    const qsizetype last = lines.size() - 1;
    for (qsizetype i = 1; i < last; ++i) {
        if (lines.at(i).contains(QLatin1String("<rdf:RDF"), Qt::CaseInsensitive)) {
            result.exifToolListing = true;
            break;
        }
    }
    for (qsizetype i = 1; i < last; ++i) {
        const QString& line = lines.at(i);
        if (hasSkipText(line))
            continue;
        const qsizetype open = line.indexOf(QLatin1Char('<'));
        const qsizetype close = line.indexOf(QLatin1Char('>'));
        if (open < 0 && close < 0)
            continue;
        const qsizetype end = line.indexOf(QLatin1String("</"));
        // An opening line without its closing tag (a list value in an ExifTool listing, whose
        // items follow on lines of their own) would write an empty value and delete the tag.
        if (open < 0 || close < open || end < close)
            continue;
        const QString element = line.mid(open + 1, close - open - 1);
        const qsizetype colon = element.indexOf(QLatin1Char(':'));
        QString group = colon < 0 ? QString() : element.left(colon);
        const QString tagName = colon < 0 ? element : element.mid(colon + 1);
        if (group.compare(QLatin1String("ExifIFD"), Qt::CaseInsensitive) == 0)
            group = QStringLiteral("EXIF");
        else if (group.left(4).compare(QLatin1String("XMP-"), Qt::CaseInsensitive) == 0)
            group = QStringLiteral("XMP");

        if (const QString problem = TagAssignment::nameProblem(group, tagName); !problem.isEmpty()) {
            result.rejected.append({int(i + 1), line, problem});
            continue;
        }
        QString value = line.mid(close + 1, end - close - 1);
        if (result.exifToolListing)
            value = decodeCharacterReferences(value);
        result.entries.append({group, tagName, value, assignment(group, tagName, value)});
    }
    return result;
}

Result readFile(const QString& path)
{
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return read(QString::fromUtf8(file.readAll()));
}

QStringList Result::arguments() const
{
    QStringList list;
    for (const Entry& e : entries)
        list.append(e.argument);
    return list;
}

QStringList Result::rejectionTexts() const
{
    QStringList texts;
    for (const Rejected& r : rejected)
        texts.append(QStringLiteral("Line %1 of the metadata file was skipped (%2): %3")
                         .arg(r.lineNumber)
                         .arg(r.reason, r.line.trimmed()));
    return texts;
}

} // namespace UserMetadataLines
