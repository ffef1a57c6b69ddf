#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The user-metadata file as the batch and the user-metadata window read it: line by line, not as
// XML. Each kept line "<group:tag>value</...>" becomes one entry with its tag assignment. Lines of an ExifTool RDF/XML listing
// that describe the file itself (file system, composite, RDF frame...) are passed over, and
// names ExifTool would take as an instruction rather than a tag are refused (TagNameRule).
namespace UserMetadataLines {

struct Entry
{
    QString group;      // after renaming: ExifIFD -> EXIF, XMP-* -> XMP
    QString tagName;    // as written in the line (blanks included)
    QString value;      // as written in our own files; decoded in an ExifTool listing
    QString argument;   // the assignment ExifTool receives
};

struct Rejected
{
    int lineNumber = 0; // counting from 1
    QString line;
    QString reason;
};

struct Result
{
    QList<Entry> entries;
    // Lines refused for their names, a NUL anywhere in them or bytes that are not UTF-8 (not
    // lines skipped by design).
    QList<Rejected> rejected;
    bool headerFound = false; // the first line names an XML version; without it nothing is read
    bool exifToolListing = false;
    bool tooLarge = false;    // the file is larger than MaxFileBytes and was not read

    // The set's tags as the batch writes them, as the editors' save writes each tag: an EXIF
    // date with an offset or sub-seconds puts those into the tags that hold them instead of
    // losing them.
    QStringList arguments() const;
    QStringList rejectionTexts() const; // one sentence per refused line, for the report
};

// The first of the loader's skip texts the line holds (letter case ignored), or "": such a line
// is passed over wherever the text stands, in a value too.
QString skipTextIn(const QString& line);

// What one line gives: nothing (skipped by design: a skip text, no element), a refusal with
// its reason, or an entry (its value as written, without the argument).
struct LineReading
{
    enum class Kind { Skipped, Refused, Entry };
    Kind kind = Kind::Skipped;
    QString reason;
    Entry entry;
    QString exifToolName; // of an entry: the tag's name in its argument
};
LineReading readLine(const QString& line);

// Lines end at the line feed, or at the carriage return in a file without any line feed.
Result read(const QString& text);
// As read(), each line decoded from UTF-8 on its own: a line that is not UTF-8 is refused and
// named, the others are read.
Result readBytes(const QByteArray& bytes);

// No set comes near this: a set is tags a person typed, an ExifTool listing of a photo some tens
// of kilobytes. A larger file is not read at all (it took seconds and gigabytes).
constexpr qint64 MaxFileBytes = 2 * 1000 * 1000;
Result readFile(const QString& path); // a missing or unreadable file gives no entry
// What the user is told about a file over MaxFileBytes: the statement, and the explanation
// naming the file and both sizes.
QString tooLargeMessage();
QString tooLargeExplanation(const QString& path);

QString decodeCharacterReferences(const QString& text);

} // namespace UserMetadataLines
