#include "rules/IptcText.h"

#include "rules/GroupName.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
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

const TextTag* textTag(const QString& name)
{
    for (const TextTag& t : textTags()) {
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

QString declareUtf8()
{
    return QStringLiteral("-IPTC:CodedCharacterSet=UTF8");
}

QStringList itemsOf(const Written& w)
{
    return w.items.isEmpty() ? QStringList{w.value} : w.items;
}

// The text an item read as Latin stands for: UTF-8 another program left undeclared is that text.
QString meantText(const QString& item)
{
    if (!isUndeclaredUtf8(item))
        return item;
    QByteArray bytes;
    for (const char32_t c : item.toUcs4())
        bytes.append(char(*latinByte(c)));
    return QString::fromUtf8(bytes);
}

// Whether a tag of the file holds Latin text: text outside ASCII that is not UTF-8 already.
bool holdsLatin(const Stored& stored)
{
    for (const QString& item : stored.items) {
        if (!isAscii(item) && !isUndeclaredUtf8(item))
            return true;
    }
    return false;
}

qsizetype latinBytes(const QString& text)
{
    return text.toUcs4().size();
}

enum class Set { Utf8, Latin };

// What writing in one character set comes to: the arguments, or why it cannot be.
struct Option
{
    QStringList arguments;
    bool itemsHoldCommas = false;
    QString failure;          // "" when the set takes everything
    bool lacksCharacter = false; // the failure: Latin has no byte for a typed character
};

// A value as a message quotes it: a caption of two thousand letters is told by its beginning.
QString quoted(const QString& value)
{
    constexpr qsizetype shown = 50;
    if (value.size() <= shown + 10)
        return QStringLiteral("\"%1\"").arg(value);
    const qsizetype cut = value.at(shown - 1).isHighSurrogate() ? shown - 1 : shown;
    return QStringLiteral("\"%1…\"").arg(value.left(cut));
}

// `set` is none for ASCII, whose bytes are the same in each.
QString tooLong(const QString& value, const QString& tag, qsizetype bytes, int maxBytes, std::optional<Set> set)
{
    const QString takes = !set ? QStringLiteral("it takes %1").arg(bytes)
                               : QStringLiteral("in %1 it takes %2")
                                     .arg(*set == Set::Utf8 ? QStringLiteral("UTF-8")
                                                            : QStringLiteral("the Latin character set"),
                                          QString::number(bytes));
    return QStringLiteral("%1 does not fit into IPTC %2, which holds %3 bytes: %4, and ExifTool would cut it")
        .arg(quoted(value), tag, QString::number(maxBytes), takes);
}

// The text ExifTool stores for a value of the tag; none where ExifTool makes it itself.
std::optional<QString> storedForm(const TextTag& tag, const QString& value)
{
    switch (tag.form) {
    case Form::AsTyped:
        return value;
    case Form::Converted:
        return std::nullopt;
    case Form::PhotoMechanicPrefs: {
        static const QRegularExpression shown(
            QStringLiteral(R"(Tagged:\s*(\d+).*ColorClass:\s*(\d+).*Rating:\s*(\d+).*FrameNum:\s*(\S*))"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = shown.match(value);
        if (!m.hasMatch())
            return value;
        return value.left(m.capturedStart())
               + QStringList{m.captured(1), m.captured(2), m.captured(3), m.captured(4)}.join(QLatin1Char(':'))
               + value.mid(m.capturedEnd());
    }
    }
    return value;
}

// The typed text outside ASCII in the tags the declaration governs, checked for `set`.
QString typedProblem(const QList<Written>& written, Set set, bool* lacksCharacter)
{
    for (const Written& w : written) {
        const TextTag* t = textTag(w.tag);
        if (!t)
            continue;
        for (const QString& item : itemsOf(w)) {
            if (isAscii(item))
                continue; // held to its limit before
            QString missing;
            if (set == Set::Latin && !fitsLatin(item, &missing)) {
                *lacksCharacter = true;
                return QStringLiteral("%1 cannot go into IPTC %2 in the Latin character set, which has no \"%3\"")
                    .arg(quoted(item), w.tag, missing);
            }
            const std::optional<QString> stored = storedForm(*t, item);
            if (!stored)
                continue;
            const qsizetype bytes = set == Set::Utf8 ? stored->toUtf8().size() : latinBytes(*stored);
            if (bytes > t->maxBytes)
                return tooLong(item, w.tag, bytes, t->maxBytes, set);
        }
    }
    return {};
}

// The file left in Latin: nothing of it is re-encoded.
Option latinOption(const QList<Written>& written)
{
    Option option;
    option.failure = typedProblem(written, Set::Latin, &option.lacksCharacter);
    return option;
}

// The file declared UTF-8, with each tag it keeps that holds Latin text written again, item
// by item (the first assignment of a list replaces it, the next ones add to it).
Option utf8Option(const FileText& file, const QList<Written>& written)
{
    Option option;
    bool unused = false;
    option.failure = typedProblem(written, Set::Utf8, &unused);
    if (!option.failure.isEmpty())
        return option;
    option.arguments.append(declareUtf8());
    for (const Stored& stored : file.nonAscii) {
        if (writes(written, stored.tag) || !holdsLatin(stored))
            continue; // replaced, or its bytes are UTF-8 already
        const TextTag* t = textTag(stored.tag);
        if (!t)
            continue;
        for (const QString& item : stored.items) {
            const QString text = meantText(item);
            if (const qsizetype bytes = text.toUtf8().size(); bytes > t->maxBytes) {
                option.failure =
                    QStringLiteral("the file's IPTC %1 (%2) is in the Latin character set, and the new text "
                                   "needs UTF-8, in which it takes %3 bytes, more than the %4 the tag holds: "
                                   "ExifTool would cut it")
                        .arg(stored.tag, quoted(text), QString::number(bytes), QString::number(t->maxBytes));
                option.arguments.clear();
                return option;
            }
            option.arguments.append(QStringLiteral("-IPTC:%1=%2").arg(stored.tag, text));
            option.itemsHoldCommas = option.itemsHoldCommas || (t->list && text.contains(QLatin1Char(',')));
        }
    }
    return option;
}

// Whether typed text outside ASCII goes into a tag the declaration governs.
bool typesOutsideAscii(const QList<Written>& written)
{
    for (const Written& w : written) {
        if (!textTag(w.tag))
            continue;
        for (const QString& item : itemsOf(w)) {
            if (!isAscii(item))
                return true;
        }
    }
    return false;
}

bool keepsLatinText(const FileText& file, const QList<Written>& written)
{
    for (const Stored& stored : file.nonAscii) {
        if (!writes(written, stored.tag) && holdsLatin(stored))
            return true;
    }
    return false;
}

Plan planOf(const Option& option)
{
    Plan plan;
    plan.arguments = option.arguments;
    plan.itemsHoldCommas = option.itemsHoldCommas;
    return plan;
}

} // namespace

bool isIptcGroup(const QString& group)
{
    return GroupName::withoutFamilyNumber(group).compare(QLatin1String("IPTC"), Qt::CaseInsensitive) == 0;
}

bool needsFileText(const QList<Written>& written)
{
    for (const Written& w : written) {
        if (!isAscii(w.value))
            return true;
    }
    return false;
}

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
            if (!textTag(tag))
                continue; // kept as it is, whatever is declared
            for (const QString& value : values) {
                if (!isAscii(value)) {
                    text.nonAscii.append({tag, values});
                    break;
                }
            }
        }
    }
    return text;
}

QString asciiProblem(const QList<Written>& written)
{
    for (const Written& w : written) {
        const TextTag* t = textTag(w.tag);
        if (!t)
            continue;
        for (const QString& item : itemsOf(w)) {
            if (!isAscii(item))
                continue;
            const std::optional<QString> stored = storedForm(*t, item);
            if (stored && stored->size() > t->maxBytes)
                return tooLong(item, w.tag, stored->size(), t->maxBytes, std::nullopt);
        }
    }
    return {};
}

Plan plan(const FileText& file, const QList<Written>& written)
{
    if (QString problem = asciiProblem(written); !problem.isEmpty()) {
        Plan plan;
        plan.refusal = problem;
        return plan;
    }
    // A set that names the character set itself has it as given.
    if (!file.read || !typesOutsideAscii(written) || writes(written, QStringLiteral("CodedCharacterSet")))
        return {};
    const bool utf8 = file.declared.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0
                      || file.declared.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
    if (utf8) {
        // ExifTool writes the declared UTF-8; the file's text is in it already.
        Plan plan;
        bool unused = false;
        plan.refusal = typedProblem(written, Set::Utf8, &unused);
        return plan;
    }
    if (file.declared.startsWith(QLatin1String("ESC %"))) {
        // Another encoding invoked, which ExifTool neither reads nor writes: its text cannot be
        // told, nor new text written in it.
        Plan plan;
        plan.refusal = QStringLiteral("the file declares its IPTC character set as \"%1\", in which ExifTool cannot "
                                      "write text outside ASCII")
                           .arg(file.declared);
        return plan;
    }
    // ExifTool reads and writes the file's IPTC as Latin. Latin text the save leaves in place,
    // or a declaration of the file's own, keeps it Latin while the new text lets it; else the
    // file goes to UTF-8.
    const Option latin = latinOption(written);
    const Option toUtf8 = utf8Option(file, written);
    const bool keepsLatin = !file.declared.isEmpty() || keepsLatinText(file, written);
    const Option& preferred = keepsLatin ? latin : toUtf8;
    const Option& other = keepsLatin ? toUtf8 : latin;
    if (preferred.failure.isEmpty())
        return planOf(preferred);
    if (other.failure.isEmpty())
        return planOf(other);
    Plan plan;
    plan.refusal = latin.lacksCharacter ? toUtf8.failure : latin.failure;
    return plan;
}

const QList<TextTag>& textTags()
{
    // The text tags of the application and news photo records, as in ExifTool's tables
    // ("exiftool -listx -IPTC:All -f"): the longest value in bytes, and whether it is a list;
    // the form is that of their conversions (Image/ExifTool/IPTC.pm).
    static const QList<TextTag> tags = {
        {"ObjectTypeReference", 67, false}, {"ObjectAttributeReference", 68, true}, {"ObjectName", 64, false},
        {"EditStatus", 64, false}, {"SubjectReference", 236, true}, {"Category", 3, false},
        {"SupplementalCategories", 32, true}, {"FixtureIdentifier", 32, false}, {"Keywords", 64, true},
        {"ContentLocationCode", 3, true}, {"ContentLocationName", 64, true},
        {"ReleaseTime", 11, false, Form::Converted}, {"ExpirationTime", 11, false, Form::Converted},
        {"SpecialInstructions", 256, false}, {"ReferenceService", 10, true},
        {"TimeCreated", 11, false, Form::Converted}, {"DigitalCreationTime", 11, false, Form::Converted},
        {"OriginatingProgram", 32, false}, {"ProgramVersion", 10, false}, {"ObjectCycle", 1, false, Form::Converted},
        {"By-line", 32, true}, {"By-lineTitle", 32, true}, {"City", 32, false}, {"Sub-location", 32, false},
        {"Province-State", 32, false}, {"Country-PrimaryLocationCode", 3, false},
        {"Country-PrimaryLocationName", 64, false}, {"OriginalTransmissionReference", 32, false},
        {"Headline", 256, false}, {"Credit", 32, false}, {"Source", 32, false}, {"CopyrightNotice", 128, false},
        {"Contact", 128, true}, {"Caption-Abstract", 2000, false}, {"LocalCaption", 256, false},
        {"Writer-Editor", 32, true}, {"ImageType", 2, false}, {"ImageOrientation", 1, false, Form::Converted},
        {"LanguageIdentifier", 3, false}, {"AudioType", 2, false, Form::Converted}, {"AudioOutcue", 64, false},
        {"JobID", 64, false}, {"MasterDocumentID", 256, false}, {"ShortDocumentID", 64, false},
        {"UniqueDocumentID", 128, false}, {"OwnerID", 128, false}, {"Prefs", 64, false, Form::PhotoMechanicPrefs},
        {"ClassifyState", 64, false}, {"SimilarityIndex", 32, false}, {"DocumentNotes", 1024, false},
        {"DocumentHistory", 256, false}, {"ExifCameraInfo", 4096, false}, {"CatalogSets", 256, true},
        {"IPTCPictureNumber", 16, false, Form::Converted},
    };
    return tags;
}

} // namespace IptcText
