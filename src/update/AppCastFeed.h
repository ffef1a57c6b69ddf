#pragma once

#include <QString>

// The five values of an update feed. The feed is read as text, not as XML: each value is what
// follows the first opening tag up to the next closing tag (or a second opening tag of the same
// name, or the end of the text). Values are kept exactly as received; callers use the trimmed
// forms below, so blanks and line breaks around a value never reach a comparison or an address.
struct AppCastFeed
{
    QString version;        // <Version>
    QString releaseurl;     // <releaseurl>
    QString file;           // <file>
    QString chck;           // <Chck>, the update file's MD5 digest in hexadecimal
    QString skipupdateMax;  // <SkipupdateMax>

    static AppCastFeed parse(const QString& text);
    // The text between <tag> and its end as described above; empty when the tag is absent.
    static QString tagValue(const QString& text, const QString& tag);

    // How many skips the feed allows: the whole part of the number the value starts with,
    // 0 for an empty or non-numeric value.
    int skipMaximum() const;
};
