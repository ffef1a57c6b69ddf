#include "info/ListingParser.h"

#include <QStringView>

namespace {

const QString kUseBOption = QStringLiteral("use -b option");

// Calls `visit` for every line that is followed by a line feed; the text after the last line
// feed (empty in the tools' output) is not a complete line and is not read.
template <typename Visit>
void forEachLine(const QString& text, Visit visit)
{
    const QStringView all(text);
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = all.indexOf(u'\n', start);
        if (end < 0)
            return;
        QStringView line = all.mid(start, end - start);
        if (line.endsWith(u'\r'))
            line.chop(1);
        visit(line);
        start = end + 1;
    }
}

// Only ExifTool's own heading form: "---- NAME ----". Tag lines always begin with a tag name,
// so a value full of dashes ("-rw-------", a caption "---") never looks like this.
bool headingName(QStringView line, QString& name)
{
    if (line.size() < 11 || !line.startsWith(u"---- ") || !line.endsWith(u" ----"))
        return false;
    const QStringView inner = line.mid(5, line.size() - 10).trimmed();
    if (inner.isEmpty())
        return false;
    name = inner.toString().toUpper();
    return true;
}

bool isSilentGroup(const QString& group)
{
    return group == u"FILE" || group == u"JFIF" || group == u"PRINTIM";
}

// "Name      : value" -> name and value, both trimmed. ExifTool always prints ": "; a line
// without it (never seen in practice) is read as a name without a value.
void splitTagLine(QStringView line, QStringView separator, QString& name, QString& value)
{
    const qsizetype at = line.indexOf(separator);
    if (at < 0) {
        name = line.trimmed().toString();
        value.clear();
        return;
    }
    name = line.left(at).trimmed().toString();
    value = line.mid(at + separator.size()).trimmed().toString();
}

ExifDataNodesPtr appendRow(NodeList& rows, const QString& data, const QString& value, bool writable, bool isTitle,
                           const QString& group, const QString& filePath)
{
    ExifDataNodesPtr row = makeNode();
    row->Data = data;
    row->Value = value;
    row->OriginalValue = value;
    row->Writable = writable;
    row->isTitle = isTitle;
    row->Group = group;
    row->FilePath = filePath;
    row->ID = rows.size();
    rows.append(row);
    return row;
}

bool startsWithCi(QStringView line, QStringView word)
{
    return line.startsWith(word, Qt::CaseInsensitive);
}

// The heading a MediaInfo section line opens, or an empty text for any other line.
QString mediaInfoSectionTitle(QStringView line)
{
    if (line.compare(u"General", Qt::CaseInsensitive) == 0)
        return QStringLiteral("GENERAL (MEDIAINFO)");
    // Numbered sections ("Video #1", "Text #3") open the same headings as plain ones.
    if (startsWithCi(line, u"Video"))
        return QStringLiteral("VIDEO (MEDIAINFO)");
    if (startsWithCi(line, u"Audio"))
        return QStringLiteral("AUDIO (MEDIAINFO)");
    if (startsWithCi(line, u"Image"))
        return QStringLiteral("IMAGE (MEDIAINFO)");
    if (startsWithCi(line, u"Text"))
        return QStringLiteral("SUBTITLE (MEDIAINFO)");
    if (startsWithCi(line, u"Menu"))
        return QStringLiteral("CHAPTERS (MEDIAINFO)");
    if (startsWithCi(line, u"Other"))
        return QStringLiteral("OTHER (MEDIAINFO)");
    return {};
}

} // namespace

namespace ListingParser {

QString* gpsTextFor(const QString& tagName, GpsTexts& gps)
{
    if (tagName.compare(u"GPS Latitude", Qt::CaseInsensitive) == 0)
        return &gps.GPSLatitude;
    if (tagName.compare(u"GPS Longitude", Qt::CaseInsensitive) == 0)
        return &gps.GPSLongitude;
    if (tagName.compare(u"GPS Position", Qt::CaseInsensitive) == 0)
        return &gps.GPSPosition;
    if (tagName.compare(u"GPS Latitude Ref", Qt::CaseInsensitive) == 0)
        return &gps.GPSLatitudeRef;
    if (tagName.compare(u"GPS Longitude Ref", Qt::CaseInsensitive) == 0)
        return &gps.GPSLongitudeRef;
    return nullptr;
}

QString withDegreeSigns(const QString& value)
{
    QString result = value;
    result.replace(QStringLiteral(" deg"), QStringLiteral("°"), Qt::CaseInsensitive);
    result.replace(QStringLiteral("deg"), QStringLiteral("°"), Qt::CaseInsensitive);
    return result;
}

QString ParseGroupedListing(const QString& text, const QString& filePath, NodeList& rows, GpsTexts& gps)
{
    QString currentGroup;
    bool inExifToolGroup = false;
    QString name;
    QString value;
    forEachLine(text, [&](QStringView line) {
        if (headingName(line, name)) {
            // ExifTool's own group (its version line) is about the tool, not the file.
            inExifToolGroup = name == u"EXIFTOOL";
            if (inExifToolGroup) {
                currentGroup.clear();
                return;
            }
            currentGroup = name;
            if (!isSilentGroup(currentGroup))
                appendRow(rows, currentGroup, QString(), true, true, currentGroup, filePath);
            return;
        }
        if (line.contains(kUseBOption))
            return;
        if (isSilentGroup(currentGroup))
            return;
        if (line.trimmed().isEmpty())
            return;
        splitTagLine(line, u": ", name, value);
        // Of ExifTool's own lines only its verdict on the file is worth a row.
        if (inExifToolGroup && name.compare(u"Error", Qt::CaseInsensitive) != 0)
            return;
        // ExifTool's own complaint about the file; "Blur Warning" and the like are the camera's.
        if (name.compare(u"Warning", Qt::CaseInsensitive) == 0)
            return;
        if (QString* gpsText = gpsTextFor(name, gps)) {
            value = withDegreeSigns(value);
            *gpsText = value;
        }
        appendRow(rows, name, value, false, false, currentGroup, filePath);
    });
    return currentGroup;
}

void ParseMediaInfoListing(const QString& text, const QString& filePath, NodeList& rows, const QString& currentGroup)
{
    QString group = currentGroup;
    QString name;
    QString value;
    forEachLine(text, [&](QStringView line) {
        const QString title = mediaInfoSectionTitle(line.trimmed());
        if (!title.isEmpty()) {
            group = title;
            appendRow(rows, title, QString(), false, true, group, filePath);
            return;
        }
        if (!line.contains(u':'))
            return;
        splitTagLine(line, u":", name, value);
        appendRow(rows, name, value, false, false, group, filePath);
    });
}

} // namespace ListingParser
