/*
 * Decides how non-ASCII text can go into a file's IPTC without making the text already there
 * unreadable. read() gets the file's IPTC tags from ExifTool as JSON, fromJson() keeps the
 * declared character set and the non-ASCII values, and plan() weighs these against the values to
 * be written. The plan comes out as an argument that declares UTF-8, as a refusal with its reason,
 * or empty when nothing needs adding.
 */
#include "batch/IptcText.h"

#include "platform/ToolRunner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include <optional>

namespace IptcText {

namespace {

// Windows-1252's characters at 0x80-0x9F, as ExifTool's Latin table maps them; the other bytes
// there (0x81, 0x8D, 0x8F, 0x90, 0x9D) and 0xA0-0xFF stand for the same Unicode character.
constexpr struct
{
    char32_t character;
    unsigned char byte;
} kLatinHigh[] = {
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86}, {0x2021, 0x87},
    {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91},
    {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98},
    {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
};

// Gives the byte that stands for c in Latin, or nothing when there is none. U+20AC gives 0x80 from
// the table and U+00E9 gives 0xE9 directly, but U+0080 gives nothing, because its byte is taken by
// U+20AC.
std::optional<unsigned char> latinByte(char32_t c)
{
    if (c < 0x80)
        return static_cast<unsigned char>(c);
    for (const auto& entry : kLatinHigh) {
        if (entry.character == c)
            return entry.byte;
    }
    if (c >= 0x100)
        return std::nullopt;
    for (const auto& entry : kLatinHigh) {
        if (entry.byte == c)
            return std::nullopt; // that byte stands for another character
    }
    return static_cast<unsigned char>(c);
}

bool isAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// Whether text read as Latin is the bytes of UTF-8 text: another program wrote UTF-8 without
// saying so, and ExifTool shows "cafÃ©" for "café".
bool isUndeclaredUtf8(const QString& text)
{
    QByteArray bytes;
    for (const char32_t c : text.toUcs4()) {
        const std::optional<unsigned char> b = latinByte(c);
        if (!b)
            return false;
        bytes.append(char(*b));
    }
    // Turning the characters back into bytes makes "Ã©" 0xC3 0xA9, which decodes to "é". A lone
    // "é" becomes 0xE9, an unfinished sequence; Stateless makes that an error at the end of the
    // text instead of a wait for more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    return !decoder.hasError() && !decoded.contains(QChar::ReplacementCharacter);
}

bool sameTag(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool writes(const QList<Written>& written, const QString& tag)
{
    for (const Written& w : written) {
        if (sameTag(w.tag, tag))
            return true;
    }
    return false;
}

QString declareUtf8()
{
    return QStringLiteral("-IPTC:CodedCharacterSet=UTF8");
}

} // namespace

// Digits in front are skipped, so "2IPTC" counts as well as "iptc"; what follows them must match
// whole.
bool isIptcGroup(const QString& group)
{
    qsizetype digits = 0;
    while (digits < group.size() && group.at(digits).isDigit())
        ++digits;
    return QStringView(group).mid(digits).compare(QLatin1String("IPTC"), Qt::CaseInsensitive) == 0;
}

// ASCII has the same bytes in Latin and UTF-8, so the file's own text matters only when some value
// goes beyond it.
bool needsFileText(const QList<Written>& written)
{
    for (const Written& w : written) {
        if (!isAscii(w.value))
            return true;
    }
    return false;
}

// firstMissing is set only when the answer is false. Going by code points keeps a character
// outside the 16-bit range whole in the message.
bool fitsLatin(const QString& text, QString* firstMissing)
{
    for (const char32_t c : text.toUcs4()) {
        if (!latinByte(c)) {
            if (firstMissing)
                *firstMissing = QString::fromUcs4(&c, 1);
            return false;
        }
    }
    return true;
}

FileText fromJson(const QByteArray& json)
{
    FileText text;
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isArray())
        return text;
    // An array marks the text as read even if it holds no IPTC tags; without the mark plan() adds
    // nothing.
    text.read = true;
    for (const QJsonValue& file : document.array()) {
        const QJsonObject tags = file.toObject();
        for (auto it = tags.begin(); it != tags.end(); ++it) {
            const qsizetype colon = it.key().lastIndexOf(QLatin1Char(':'));
            const QString tag = it.key().mid(colon + 1);
            if (colon < 0)
                continue; // SourceFile
            QStringList values;
            if (it.value().isArray()) {
                for (const QJsonValue& item : it.value().toArray())
                    values.append(item.toVariant().toString());
            } else {
                values.append(it.value().toVariant().toString());
            }
            if (sameTag(tag, QLatin1String("CodedCharacterSet"))) {
                text.declared = values.value(0);
                continue;
            }
            for (const QString& value : values) {
                if (!isAscii(value)) {
                    text.nonAscii.append({tag, value});
                    break;
                }
            }
        }
    }
    return text;
}

FileText read(const QString& file)
{
    // -G1 puts the group before each tag name, which fromJson() relies on to tell tags from
    // SourceFile. The "--" keeps a file name that starts with a dash from being taken as an
    // option.
    const ProcessResult run = ToolRunner::exifTool(
        {QStringLiteral("-j"), QStringLiteral("-a"), QStringLiteral("-G1"), QStringLiteral("-IPTC:All"),
         QStringLiteral("--"), file},
        ToolRunner::Manner::Yielding);
    // The exit code is not looked at: fromJson() judges a run that ended by itself from its
    // output.
    if (!run.started || run.crashed || run.killed || run.timedOut)
        return {};
    return fromJson(run.standardOutput);
}

// Take "Ж" for a file that declares nothing. If its other text shows as "cafÃ©", that is UTF-8
// already and the declaration is added; if it shows as "café", it is Latin and the write is
// refused. An "é" for that second file gets an empty plan, since Latin has it.
Plan plan(const FileText& file, const QList<Written>& written)
{
    Plan plan;
    // A set that names the character set itself has it as given.
    if (!needsFileText(written) || !file.read || writes(written, QStringLiteral("CodedCharacterSet")))
        return plan;
    const bool utf8 = file.declared.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0
                      || file.declared.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
    if (utf8)
        return plan; // ExifTool writes the declared UTF-8
    // The file's own text that stays as it is, and what it is written in.
    QList<Written> staying;
    for (const Written& w : file.nonAscii) {
        if (!writes(written, w.tag))
            staying.append(w);
    }
    // One value that is not UTF-8 settles it for the whole file, as a declaration covers all its
    // IPTC text. With nothing staying this remains true, and UTF-8 can be declared.
    bool stayingUtf8 = true;
    for (const Written& w : staying)
        stayingUtf8 = stayingUtf8 && isUndeclaredUtf8(w.value);
    if (file.declared.isEmpty() && stayingUtf8) {
        plan.arguments.append(declareUtf8());
        return plan;
    }
    // The first value Latin cannot hold refuses the whole set.
    for (const Written& w : written) {
        QString missing;
        if (fitsLatin(w.value, &missing))
            continue;
        QStringList kept;
        for (const Written& s : staying)
            kept.append(s.tag);
        // Each message is filled by a single arg() call, so a "%2" inside a value is not mistaken
        // for a placeholder.
        plan.refusal =
            file.declared.isEmpty()
                ? QStringLiteral("\"%1\" cannot go into IPTC %2: the file's other IPTC text (%3) is in the Latin "
                                 "character set, which has no \"%4\", and declaring UTF-8 instead would make every "
                                 "program misread that text")
                      .arg(w.value, w.tag, kept.join(QStringLiteral(", ")), missing)
                : QStringLiteral("\"%1\" cannot go into IPTC %2: the file declares its IPTC character set as \"%3\", "
                                 "which ExifTool writes as Latin, and Latin has no \"%4\"")
                      .arg(w.value, w.tag, file.declared, missing);
        return plan;
    }
    return plan; // Latin holds it: written as the file's other text is
}

} // namespace IptcText
