#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// How IPTC text is written so that it reads back as typed. IPTC keeps bytes, and which
// characters they stand for is declared by its CodedCharacterSet tag: "UTF8" (ESC % G), or no
// declaration, which ExifTool reads and writes as Latin (Windows-1252) and other programs take
// for ASCII or Latin-1. ExifTool writes typed text in the declared set; without a declaration a
// character outside Latin fails the whole save ("could not be encoded in Latin").
//
// So text outside ASCII goes in as UTF-8 with the declaration, unless the file already holds IPTC
// text in Latin that the save leaves in place: declaring UTF-8 over those bytes would make
// every program misread them, so such a file keeps Latin, and text Latin cannot hold is refused
// before anything is written. Undeclared text that is UTF-8 already (another program's) is
// declared for what it is.
namespace IptcText {

// An IPTC tag the save gives a value: ExifTool's name ("By-line") and the value ("" deletes it).
struct Written
{
    QString tag;
    QString value;
};

// The file's IPTC as ExifTool reads it.
struct FileText
{
    bool read = false;     // ExifTool answered
    QString declared;      // CodedCharacterSet as ExifTool prints it ("UTF8"), "" when there is none
    // Tags (ExifTool's names) whose value holds a character outside ASCII, each with that value
    // as ExifTool read it (an undeclared value read as Latin).
    QList<Written> nonAscii;
};

struct Plan
{
    QStringList arguments; // go before the tag arguments ("-IPTC:CodedCharacterSet=UTF8")
    QString refusal;       // why the text cannot be written, "" when it can
};

// Whether a group names ExifTool's IPTC group ("IPTC", "iptc", "1IPTC").
bool isIptcGroup(const QString& group);

// Whether any value holds a character outside ASCII: only then does the file's text matter.
bool needsFileText(const QList<Written>& written);

// Reads the file's IPTC with the running ExifTool, serving the event loop meanwhile.
FileText read(const QString& file);
// The same from ExifTool's JSON listing of the file's IPTC ("-j -a -G1 -IPTC:All").
FileText fromJson(const QByteArray& json);

Plan plan(const FileText& file, const QList<Written>& written);

// Whether ExifTool's Latin (Windows-1252) has a byte for every character of text;
// `firstMissing` gets the first character it has none for.
bool fitsLatin(const QString& text, QString* firstMissing = nullptr);

} // namespace IptcText
