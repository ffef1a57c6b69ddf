#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// How IPTC text is written so that it reads back as typed. IPTC keeps bytes, and which
// characters they stand for is declared by its CodedCharacterSet tag: "UTF8" (ESC % G), or no
// declaration (or one ExifTool does not take for UTF-8), which ExifTool reads and writes as Latin
// (Windows-1252) and other programs take for ASCII or Latin-1. ExifTool writes typed text in the
// declared set; without a declaration a character outside Latin fails the whole save ("could not
// be encoded in Latin"). The declaration governs the text of the application and news photo
// records only: the envelope's text is kept as given, whatever is declared.
//
// So text outside ASCII goes in as UTF-8 with the declaration. A file whose IPTC keeps Latin text
// the save leaves in place stays Latin while the new text fits Latin, so nothing of it is
// re-encoded; when the new text does not fit, the file is declared UTF-8 and that Latin text is
// written again in the same command, as ExifTool read it, so every text stays readable.
// Undeclared text that is UTF-8 already (another program's) is declared for what it is. A value
// is never cut: one that would outgrow its tag's byte limit in the set chosen takes the other set
// where it fits there, or the save is refused naming the tag.
namespace IptcText {

// An IPTC tag the save gives a value: ExifTool's name ("By-line") and the value ("" deletes it).
struct Written
{
    QString tag;
    QString value;
    QStringList items; // of a list tag: the items written, each a value of its own
};

// A tag of the file's IPTC as ExifTool read it, with its items (one for a tag that is no list).
struct Stored
{
    QString tag;
    QStringList items;
};

// The file's IPTC as ExifTool reads it.
struct FileText
{
    bool read = false;     // ExifTool answered
    QString declared;      // CodedCharacterSet as ExifTool prints it ("UTF8"), "" when there is none
    // The tags the declaration governs that hold a character outside ASCII, with their items as
    // ExifTool read them (an undeclared value read as Latin).
    QList<Stored> nonAscii;
};

struct Plan
{
    // Go before the tag arguments: the declaration and the file's own text written again
    // ("-IPTC:CodedCharacterSet=UTF8", "-IPTC:Caption-Abstract=café").
    QStringList arguments;
    QString refusal; // why the text cannot be written, "" when it can
    // An item written again holds a comma: ExifTool's splitting of lists (-sep) must stay off.
    bool itemsHoldCommas = false;
};

// How ExifTool stores what it is given for a text tag, whose bytes the tag's limit counts.
enum class Form {
    AsTyped,
    // ExifTool makes the stored value itself (a time as HHMMSS+HHMM, the code of a value list,
    // a picture number packed), which always fits.
    Converted,
    // PhotoMechanic's preferences: "Tagged:1, ColorClass:2, Rating:3, FrameNum:4" is stored as
    // "1:2:3:4", any other text as typed.
    PhotoMechanicPrefs,
};

// A text tag of the records the declaration governs, as ExifTool's tables define it.
struct TextTag
{
    const char* name;
    int maxBytes; // ExifTool cuts a longer value, with a minor warning only
    bool list;
    Form form = Form::AsTyped;
};
const QList<TextTag>& textTags();

// Whether a group names ExifTool's IPTC group ("IPTC", "iptc", "1IPTC").
bool isIptcGroup(const QString& group);

// Whether any value holds a character outside ASCII: only then does the file's text matter.
bool needsFileText(const QList<Written>& written);

// The file's IPTC from ExifTool's JSON listing of it ("-j -a -G1 -IPTC:All").
FileText fromJson(const QByteArray& json);

// Why a value all ASCII cannot be written whole, "" when each fits. ASCII takes a byte a
// character in any set, so the file's text has no say in it.
QString asciiProblem(const QList<Written>& written);

// Every value is held to its tag's limit (a list's to it item by item); ASCII values first,
// and the text outside ASCII in the set the file's text leads to.
Plan plan(const FileText& file, const QList<Written>& written);

// Whether ExifTool's Latin (Windows-1252) has a byte for every character of text;
// `firstMissing` gets the first character it has none for.
bool fitsLatin(const QString& text, QString* firstMissing = nullptr);

} // namespace IptcText
