/*
 * Turns the built-in tag list texts into one searchable list per group and answers questions about
 * a tag from it. The constructor parses each group's text into entries, indexes the quoted
 * fragments of every line and, where names are supplied, ExifTool's names, then marks date parts
 * and list tags by looking them up in those same indexes. Queries first turn the group into a
 * position in listKeys(), then search that list. Indexes hold entry positions, so entries must
 * keep their order once built.
 */
#include "rules/tag_catalogue/TagCatalogue.h"

#include "rules/tag_catalogue/TagListFile.h"

#include <QVarLengthArray>

// Q_INIT_RESOURCE must not be called inside a namespace; the resources live in a static
// library, so nothing would pull them in otherwise.
static void initTagCatalogueResources()
{
    Q_INIT_RESOURCE(tag_catalogue);
}

namespace {

// Case folding one UTF-16 unit at a time, the same on both sides of the index. Lookups fold
// into a buffer on the stack: the lookup runs for every tag row and should not allocate.
QString folded(QStringView text)
{
    // Folding unit by unit keeps the length, so the buffer can be sized up front and filled
    // without growing.
    QString result(text.size(), Qt::Uninitialized);
    QChar* out = result.data();
    for (QChar c : text)
        *out++ = c.toCaseFolded();
    return result;
}

const QList<TagCatalogueEntry>& noEntries()
{
    // Static, so that entries() can return a reference for an unknown key without it dangling.
    static const QList<TagCatalogueEntry> none;
    return none;
}

} // namespace

// The order matters: a key's position here is the position of its list in m_lists and of its text
// in listTexts(). The spelling matters too, since the file names are made from it ("EXIF" gives
// "EXIF.txt" and "EXIF.names.txt").
const QStringList& TagCatalogue::listKeys()
{
    static const QStringList keys = {
        QStringLiteral("EXIF"),      QStringLiteral("XMP"),  QStringLiteral("Photoshop"),
        QStringLiteral("PNG"),       QStringLiteral("PDF"),  QStringLiteral("QUICKTIME"),
        QStringLiteral("IPTC"),      QStringLiteral("ICC_Profile"),
        QStringLiteral("MAKERNOTES"), QStringLiteral("COMPOSITE"),
    };
    return keys;
}

// The text of every group's list whose file name ends in `ending`, in the order of listKeys().
static QStringList listTexts(const QString& ending)
{
    initTagCatalogueResources();
    QStringList texts;
    for (const QString& key : TagCatalogue::listKeys())
        texts.append(TagListFile::text(key + ending));
    return texts;
}

QStringList TagCatalogue::builtInTexts()
{
    return listTexts(QStringLiteral(".txt"));
}

QStringList TagCatalogue::builtInNameTexts()
{
    return listTexts(QStringLiteral(".names.txt"));
}

QString TagCatalogue::builtInExifToolVersion()
{
    initTagCatalogueResources();
    return TagListFile::text(QStringLiteral("exiftool-version.txt")).trimmed();
}

QString TagCatalogue::builtInDatePartsText()
{
    initTagCatalogueResources();
    return TagListFile::text(QStringLiteral("date-parts.txt"));
}

QString TagCatalogue::builtInListTagsText()
{
    initTagCatalogueResources();
    return TagListFile::text(QStringLiteral("list-tags.txt"));
}

const TagCatalogue& TagCatalogue::shared()
{
    // Built at the first call and shared from then on; the entries it hands out by pointer or
    // reference stay valid because nothing changes the lists after construction.
    static const TagCatalogue catalogue(builtInTexts(), builtInNameTexts(), builtInDatePartsText(),
                                        builtInListTagsText());
    return catalogue;
}

TagCatalogue::TagCatalogue(const QStringList& listTexts, const QStringList& nameTexts, const QString& datePartsText,
                           const QString& listTagsText)
{
    m_lists.reserve(ListCount);
    // value(i) gives an empty text where one is missing, which becomes an empty list, so the later
    // groups keep their positions.
    for (int i = 0; i < ListCount; ++i)
        m_lists.append(buildList(listTexts.value(i), nameTexts.value(i)));
    // Marking searches the finished indexes, so it must follow the loop that builds the lists.
    markDateParts(datePartsText);
    markListTags(listTagsText);
}

// Each line is "group:tag", cut at the first colon, so further colons stay in the tag. Lines
// without a colon, with an unknown group or with a tag the list lacks are passed over.
template<typename Mark>
void TagCatalogue::markEntries(const QString& text, Mark mark)
{
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        const int index = colon < 0 ? -1 : listIndex(line.left(colon));
        if (index < 0)
            continue;
        List& list = m_lists[index];
        // find() gives a pointer to a const entry; its distance from the start is the index
        // through which the entry can be changed.
        if (const TagCatalogueEntry* entry = find(list, line.mid(colon + 1)))
            mark(list.entries[entry - list.entries.constData()]);
    }
}

void TagCatalogue::markDateParts(const QString& datePartsText)
{
    markEntries(datePartsText, [](TagCatalogueEntry& entry) { entry.datePart = true; });
}

void TagCatalogue::markListTags(const QString& listTagsText)
{
    // A tag named in the text but not writable is not marked, so holdsList() says no for it.
    markEntries(listTagsText, [](TagCatalogueEntry& entry) { entry.list = entry.writable; });
}

TagCatalogue::List TagCatalogue::buildList(const QString& text, const QString& names)
{
    List list;
    list.text = text;
    if (text.isEmpty())
        return list;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Names that do not line up with the list one to one would name the wrong tags: none then.
    QStringList tagNames = names.isEmpty() ? QStringList() : names.split(QLatin1Char('\n'));
    // Empty pieces count, also the one after a final line feed: "a\nb" against names "A\nB\n" is 2
    // to 3, and the names are dropped.
    if (tagNames.size() != lines.size())
        tagNames.clear();
    list.entries.reserve(lines.size());
    list.quoted.reserve(lines.size());
    for (const QString& line : lines) {
        // Taken before the append, so it is the position the new entry gets.
        const int index = int(list.entries.size());
        list.entries.append(TagCatalogueEntry::parse(line));
        if (!tagNames.isEmpty()) {
            list.entries.last().tagName = tagNames.at(index);
            const QString name = folded(tagNames.at(index));
            // Where several lines share an ExifTool name, the first one answers for it.
            if (!list.byTagName.contains(name))
                list.byTagName.insert(name, index);
        }
        qsizetype open = line.indexOf(QLatin1Char('\''));
        while (open >= 0) {
            const qsizetype close = line.indexOf(QLatin1Char('\''), open + 1);
            if (close < 0)
                break;
            // The first entry holding a fragment keeps it, as a first-hit scan would.
            const QString fragment = folded(QStringView(line).mid(open + 1, close - open - 1));
            if (!list.quoted.contains(fragment))
                list.quoted.insert(fragment, index);
            // The closing apostrophe also opens the next fragment: 'A' b 'C' yields "A", " b " and
            // "C", just what a search of the line for a quoted name could hit.
            open = close;
        }
    }
    return list;
}

int TagCatalogue::listIndex(const QString& group)
{
    const QStringList& keys = listKeys();
    for (int i = 0; i < keys.size(); ++i) {
        if (group.compare(keys.at(i), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Gives the first entry whose line holds the name between apostrophes, letter case ignored, or
// null. The pointer leads into `list` and lasts only as long as its entries do.
const TagCatalogueEntry* TagCatalogue::find(const List& list, const QString& tagName) const
{
    if (tagName.contains(QLatin1Char('\''))) {
        // A name with apostrophes of its own can match across an entry's parts; no index
        // can know those, so go through the list as the plain rule says.
        const QString quoted = QLatin1Char('\'') + tagName + QLatin1Char('\'');
        for (const TagCatalogueEntry& entry : list.entries) {
            if (entry.text.contains(quoted, Qt::CaseInsensitive))
                return &entry;
        }
        return nullptr;
    }
    QVarLengthArray<QChar, 128> buffer(tagName.size());
    for (qsizetype i = 0; i < tagName.size(); ++i)
        buffer[i] = tagName.at(i).toCaseFolded();
    // The key borrows the buffer instead of copying it, so it must not outlive this call. Names
    // over 128 units still work, but the buffer then goes to the heap.
    const QString key = QString::fromRawData(buffer.constData(), buffer.size());
    const auto hit = list.quoted.constFind(key);
    return hit == list.quoted.constEnd() ? nullptr : &list.entries.at(hit.value());
}

const TagCatalogueEntry* TagCatalogue::findEntry(const QString& group, const QString& tagName) const
{
    const int index = listIndex(group);
    return index < 0 ? nullptr : find(m_lists.at(index), tagName);
}

TagLookup TagCatalogue::lookup(const QString& group, const QString& tagName) const
{
    TagLookup answer;
    const TagCatalogueEntry* entry = findEntry(group, tagName);
    if (!entry)
        return answer;
    answer.writable = entry->writable;
    answer.kind = entry->kind;
    // Values are handed out for writable tags only; a read-only tag still reports its kind.
    if (entry->writable && entry->hasValueList)
        answer.values = entry->values;
    return answer;
}

QString TagCatalogue::exifToolName(const QString& group, const QString& tagName) const
{
    const TagCatalogueEntry* entry = findEntry(group, tagName);
    // Empty for an unknown group or tag, which tells the caller to form the name itself.
    return entry ? entry->tagName : QString();
}

bool TagCatalogue::holdsDatePart(const QString& group, const QString& tagName) const
{
    const TagCatalogueEntry* entry = findEntry(group, tagName);
    return entry && entry->datePart;
}

bool TagCatalogue::holdsList(const QString& group, const QString& tagName) const
{
    const int index = listIndex(group);
    if (index < 0)
        return false;
    const List& list = m_lists.at(index);
    const QString name = tagName.trimmed();
    // An entry found by its listed name decides, even when its answer is no; ExifTool's own name
    // is tried only when nothing matches.
    if (const TagCatalogueEntry* entry = find(list, name))
        return entry->list;
    const auto hit = list.byTagName.constFind(folded(name));
    return hit != list.byTagName.constEnd() && list.entries.at(hit.value()).list;
}

const QList<TagCatalogueEntry>& TagCatalogue::entries(const QString& key) const
{
    const int index = listIndex(key);
    return index < 0 ? noEntries() : m_lists.at(index).entries;
}

QString TagCatalogue::text(const QString& key) const
{
    const int index = listIndex(key);
    return index < 0 ? QString() : m_lists.at(index).text;
}
