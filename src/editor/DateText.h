#pragma once

#include <QRegularExpression>
#include <QString>

// The date form the editors' date rows take: "YYYY:mm:dd HH:MM:SS", optionally with
// hundredths. A text in another form is written as typed; the editors only warn.
namespace DateText {

inline bool isDateTime(const QString& text)
{
    static const QRegularExpression form(QStringLiteral(R"(^\d{4}:\d{2}:\d{2} \d{2}:\d{2}:\d{2}(\.\d{2})?$)"));
    return form.match(text).hasMatch();
}

inline QString formatMessage()
{
    return QStringLiteral("Date formats needs to be YYYY:mm:dd HH:MM:SS or YYYY:mm:dd HH:MM:SS.ss\n\n"
                          "Please make sure it has the correct format.");
}

} // namespace DateText
