#include "rules/UserMetadataLines.h"

#include "rules/TagAssignment.h"
#include "rules/TagNameRule.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace UserMetadataLines {

namespace {

// "&" up to and including ";" of the longest reference decoded here.
constexpr qsizetype MaxReferenceLength = 13;

const char* const skipTexts[] = {
    "<rdf:",  "</rdf", "xmlns:",     "<ExifTool:", "<System:",  "<File:",       "<JFIF:",       "<IFD",     "<InteropIFD",
    "<Composite:", "<Apple:", "<Olympus:", "<MPF", "<ICC-header:", "<MPImage", "<ICC_Profile", "<PrintIM",
};

} // namespace

QString skipTextIn(const QString& line)
{
    // One pass over the line: every skip text but "xmlns:" begins with "<", and a line holds
    // few of those; seventeen searches of every line made loading a large set slow.
    const QStringView all(line);
    for (qsizetype at = all.indexOf(QLatin1Char('<')); at >= 0; at = all.indexOf(QLatin1Char('<'), at + 1)) {
        const QStringView rest = all.mid(at);
        for (const char* skip : skipTexts) {
            if (skip[0] == '<' && rest.startsWith(QLatin1String(skip), Qt::CaseInsensitive))
                return QLatin1String(skip);
        }
    }
    if (line.contains(QLatin1String("xmlns:"), Qt::CaseInsensitive))
        return QStringLiteral("xmlns:");
    return {};
}

namespace {

bool hasSkipText(const QString& line)
{
    return !skipTextIn(line).isEmpty();
}

} // namespace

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

LineReading readLine(const QString& line)
{
    LineReading reading;
    if (hasSkipText(line))
        return reading;
    const qsizetype open = line.indexOf(QLatin1Char('<'));
    const qsizetype close = line.indexOf(QLatin1Char('>'));
    if (open < 0 && close < 0)
        return reading;
    const qsizetype end = line.indexOf(QLatin1String("</"));
    // An opening line without its closing tag (a list value in an ExifTool listing, whose
    // items follow on lines of their own) would write an empty value and delete the tag.
    if (open < 0 || close < open || end < close)
        return reading;
    const QString element = line.mid(open + 1, close - open - 1);
    const qsizetype colon = element.indexOf(QLatin1Char(':'));
    QString group = colon < 0 ? QString() : element.left(colon);
    const QString tagName = colon < 0 ? element : element.mid(colon + 1);
    if (group.compare(QLatin1String("ExifIFD"), Qt::CaseInsensitive) == 0)
        group = QStringLiteral("EXIF");
    else if (group.left(4).compare(QLatin1String("XMP-"), Qt::CaseInsensitive) == 0)
        group = QStringLiteral("XMP");

    // The rule of TagNameRule::nameProblem, with the catalogue asked once for the name.
    const QString exifToolName = TagAssignment::exifToolName(group, tagName);
    QString problem = TagNameRule::groupProblem(group);
    if (problem.isEmpty())
        problem = TagNameRule::tagProblem(exifToolName);
    if (!problem.isEmpty()) {
        reading.kind = LineReading::Kind::Refused;
        reading.reason = problem;
        return reading;
    }
    reading.entry.group = group;
    reading.entry.tagName = tagName;
    reading.exifToolName = exifToolName;
    reading.entry.value = line.mid(close + 1, end - close - 1);
    problem = TagNameRule::valueProblem(reading.entry.value);
    if (!problem.isEmpty()) {
        reading.kind = LineReading::Kind::Refused;
        reading.reason = problem;
        return reading;
    }
    reading.kind = LineReading::Kind::Entry;
    return reading;
}

namespace {

// Lines end at the line feed; a file with carriage returns and no line feed at all (as old Mac
// editors write) ends its lines at the carriage return instead of being one long line.
QChar lineEndOf(const QString& text)
{
    return !text.contains(QLatin1Char('\n')) && text.contains(QLatin1Char('\r')) ? QLatin1Char('\r')
                                                                                  : QLatin1Char('\n');
}

// Over lines split at the line end. `unreadable` holds the indexes of lines that were not
// UTF-8 text: they are reported, never read as entries.
Result readLines(const QStringList& lines, const QList<qsizetype>& unreadable)
{
    Result result;
    if (lines.isEmpty() || !lines.first().contains(QLatin1String("xml version"), Qt::CaseInsensitive))
        return result;
    result.headerFound = true;
    // The last element is what follows the last line end: never read.
    const qsizetype last = lines.size() - 1;
    for (qsizetype i = 1; i < last; ++i) {
        if (lines.at(i).contains(QLatin1String("<rdf:RDF"), Qt::CaseInsensitive)) {
            result.exifToolListing = true;
            break;
        }
    }
    qsizetype nextUnreadable = 0;
    for (qsizetype i = 1; i < last; ++i) {
        const QString& line = lines.at(i);
        while (nextUnreadable < unreadable.size() && unreadable.at(nextUnreadable) < i)
            ++nextUnreadable;
        // Named for its NUL wherever it stands, also among bytes that are not UTF-8: no tag can
        // be given one, and the line is no text.
        if (line.contains(QChar(0))) {
            result.rejected.append({int(i + 1), line, QStringLiteral("it holds a NUL character")});
            continue;
        }
        if (nextUnreadable < unreadable.size() && unreadable.at(nextUnreadable) == i) {
            result.rejected.append({int(i + 1), line, QStringLiteral("it is not UTF-8 text")});
            continue;
        }
        LineReading reading = readLine(line);
        if (reading.kind == LineReading::Kind::Refused) {
            result.rejected.append({int(i + 1), line, reading.reason});
            continue;
        }
        if (reading.kind != LineReading::Kind::Entry)
            continue;
        Entry& e = reading.entry;
        if (result.exifToolListing)
            e.value = decodeCharacterReferences(e.value);
        e.argument = QLatin1Char('-') + e.group + QLatin1Char(':') + reading.exifToolName + QLatin1Char('=') + e.value;
        result.entries.append(std::move(e));
    }
    return result;
}

} // namespace

Result read(const QString& text)
{
    return readLines(text.split(lineEndOf(text)), {});
}

Result readBytes(const QByteArray& bytes)
{
    const char end = !bytes.contains('\n') && bytes.contains('\r') ? '\r' : '\n';
    QStringList lines;
    QList<qsizetype> unreadable;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = bytes.indexOf(end, from);
        const QByteArrayView line = QByteArrayView(bytes).sliced(from, (at < 0 ? bytes.size() : at) - from);
        // Each line on its own, so a bad byte is pinned to its line.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(line);
        if (decoder.hasError())
            unreadable.append(lines.size());
        lines.append(std::move(text));
        if (at < 0)
            break;
        from = at + 1;
    }
    return readLines(lines, unreadable);
}

Result readFile(const QString& path)
{
    Result result;
    if (path.isEmpty())
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    if (file.size() > MaxFileBytes) {
        result.tooLarge = true;
        return result;
    }
    return readBytes(file.read(MaxFileBytes + 1));
}

QString tooLargeMessage()
{
    return QStringLiteral("The metadata file is too large.");
}

QString tooLargeExplanation(const QString& path)
{
    const QFileInfo info(path);
    return QStringLiteral("A metadata set may hold at most %1 MB; \"%2\" holds %3 MB. Nothing has been read from it.")
        .arg(MaxFileBytes / 1000000)
        .arg(info.fileName())
        .arg(double(info.size()) / 1e6, 0, 'f', 1);
}

QStringList Result::arguments() const
{
    QStringList list;
    for (const Entry& e : entries)
        list.append(TagAssignment::valueArguments(e.group, e.tagName, e.value));
    return list;
}

QStringList Result::rejectionTexts() const
{
    QStringList texts;
    for (const Rejected& r : rejected) {
        // A NUL would end the message there.
        QString line = r.line.trimmed();
        line.replace(QChar(0), QChar(0x2400));
        texts.append(QStringLiteral("Line %1 of the metadata file was skipped (%2): %3")
                         .arg(r.lineNumber)
                         .arg(r.reason, line));
    }
    return texts;
}

} // namespace UserMetadataLines
