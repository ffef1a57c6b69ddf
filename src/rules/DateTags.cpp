#include "rules/DateTags.h"

#include "rules/TagAssignment.h"
#include "rules/tag_catalogue/TagCatalogue.h"

#include <QRegularExpression>

namespace DateTags {

namespace {

struct Companions
{
    const char* date;
    const char* subSeconds;
    const char* offset;
};

// ExifTool's Composite date (or the EXIF date itself) and the EXIF tags it is made of.
const Companions* companionsOf(const QString& group, const QString& exifToolName)
{
    static const struct
    {
        const char* composite;
        Companions tags;
    } table[] = {
        {"SubSecDateTimeOriginal", {"DateTimeOriginal", "SubSecTimeOriginal", "OffsetTimeOriginal"}},
        {"SubSecCreateDate", {"CreateDate", "SubSecTimeDigitized", "OffsetTimeDigitized"}},
        {"SubSecModifyDate", {"ModifyDate", "SubSecTime", "OffsetTime"}},
    };
    const bool composite = group.compare(QLatin1String("COMPOSITE"), Qt::CaseInsensitive) == 0;
    if (!composite && group.compare(QLatin1String("EXIF"), Qt::CaseInsensitive) != 0)
        return nullptr;
    for (const auto& entry : table) {
        const char* name = composite ? entry.composite : entry.tags.date;
        if (exifToolName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return &entry.tags;
    }
    return nullptr;
}

QString exifAssignment(const char* tag, const QString& value)
{
    return QStringLiteral("-EXIF:") + QLatin1String(tag) + QLatin1Char('=') + value;
}

// ExifTool's own spelling of an offset: "Z" is +00:00, "+0200" is +02:00.
QString offsetText(const QString& typed)
{
    if (typed.compare(QLatin1String("Z"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("+00:00");
    if (!typed.contains(QLatin1Char(':')))
        return typed.left(3) + QLatin1Char(':') + typed.mid(3);
    return typed;
}

// A date and time with its optional sub-seconds and offset, in the forms ExifTool reads.
QRegularExpressionMatch dateParts(const QString& value)
{
    static const QRegularExpression parts(QStringLiteral(
        R"(^\s*([0-9]{4}:[0-9]{2}:[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2})(?:\.([0-9]+))?\s*(Z|[+-][0-9]{2}:?[0-9]{2})?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    return parts.match(value);
}

} // namespace

bool holdsDatePart(const QString& group, const QString& listedName)
{
    if (TagCatalogue::shared().holdsDatePart(group, listedName))
        return true;
    // The catalogue marks what ExifTool refuses a full date for. A maker's "Time Zone" it
    // takes, since one maker's table keeps that tag as plain text, yet none holds a date.
    static const QRegularExpression partOnly(QStringLiteral("^(OffsetTime|SubSecTime|TimeZone)[A-Za-z]*$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return partOnly.match(TagAssignment::exifToolName(group, listedName)).hasMatch();
}

bool takesFullDate(const QString& group, const QString& listedName, const QString& kind, bool hasValues, bool writable)
{
    return writable && !hasValues && kind.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0
           && !holdsDatePart(group, listedName);
}

QString meantValue(const QString& typed, const QString& before)
{
    const QRegularExpressionMatch now = dateParts(typed);
    if (!now.hasMatch())
        return typed;
    const QRegularExpressionMatch then = dateParts(before);
    if (!then.hasMatch())
        return typed;
    // The fraction is the old moment's: another second, and it would date a time nobody typed.
    const bool sameSecond = now.captured(1) == then.captured(1);
    const bool carrySubSeconds = !now.hasCaptured(2) && then.hasCaptured(2) && sameSecond;
    const bool carryOffset = !now.hasCaptured(3) && then.hasCaptured(3);
    if (!carrySubSeconds && !carryOffset)
        return typed;
    QString meant = now.captured(1);
    if (const QString subSeconds = carrySubSeconds ? then.captured(2) : now.captured(2); !subSeconds.isEmpty())
        meant += QLatin1Char('.') + subSeconds;
    return meant + (carryOffset ? then.captured(3) : now.captured(3));
}

bool hasSubSeconds(const QString& value)
{
    const QRegularExpressionMatch match = dateParts(value);
    return match.hasMatch() && match.hasCaptured(2);
}

bool dropsSubSeconds(const QString& written, const QString& before)
{
    const QRegularExpressionMatch now = dateParts(written);
    if (!now.hasMatch() || now.hasCaptured(2))
        return false;
    const QRegularExpressionMatch then = dateParts(before);
    return !then.hasMatch() || then.captured(1) != now.captured(1);
}

QString subSecondsTag(const QString& group, const QString& listedName)
{
    const Companions* tags = companionsOf(group, TagAssignment::exifToolName(group, listedName));
    return tags ? QLatin1String(tags->subSeconds) : QString();
}

QStringList companionAssignments(const QString& group, const QString& listedName, const QString& value)
{
    if (value.isEmpty())
        return {};
    const Companions* tags = companionsOf(group, TagAssignment::exifToolName(group, listedName));
    if (!tags)
        return {};
    const QRegularExpressionMatch match = dateParts(value);
    // A form of its own goes to the date tag as typed: ExifTool takes it or says why not.
    if (!match.hasMatch())
        return {exifAssignment(tags->date, value)};
    QStringList arguments{exifAssignment(tags->date, match.captured(1))};
    if (match.hasCaptured(2))
        arguments.append(exifAssignment(tags->subSeconds, match.captured(2)));
    if (match.hasCaptured(3))
        arguments.append(exifAssignment(tags->offset, offsetText(match.captured(3))));
    return arguments;
}

} // namespace DateTags
