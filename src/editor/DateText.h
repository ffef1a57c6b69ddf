#pragma once

#include <QRegularExpression>
#include <QString>

// The date forms the editors' date rows take without a warning: those ExifTool writes into the
// tag without complaint. A text in another form is written as typed; the editors only warn.
namespace DateText {

// A form ExifTool writes into a date tag of `group` as it stands (it says so itself:
// "YYYY:mm:dd HH:MM:SS[.ss][+/-HH:MM|Z]"): a date and time with sub-seconds of any length and a
// time-zone offset ("+01:00", "-0300" or "Z"), each optional. An XMP date may also end early, as
// XMP dates do: "2021", "2021:05", "2021:05:01", "2021:05:01 09:05" (with an offset).
inline bool isWrittenAsTyped(const QString& group, const QString& text)
{
    static const QRegularExpression full(
        QStringLiteral(R"(^\d{4}:\d{2}:\d{2} \d{2}:\d{2}:\d{2}(\.\d+)?(Z|[+-]\d{2}:?\d{2})?$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression shortened(
        QStringLiteral(R"(^\d{4}(:\d{2}(:\d{2}( \d{2}:\d{2}(Z|[+-]\d{2}:?\d{2})?)?)?)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    if (full.match(text).hasMatch())
        return true;
    return group.compare(QLatin1String("XMP"), Qt::CaseInsensitive) == 0 && shortened.match(text).hasMatch();
}

inline QString formatMessage()
{
    return QStringLiteral("Date formats needs to be YYYY:mm:dd HH:MM:SS or YYYY:mm:dd HH:MM:SS.ss\n\n"
                          "Please make sure it has the correct format.");
}

} // namespace DateText
