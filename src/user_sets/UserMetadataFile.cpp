#include "user_sets/UserMetadataFile.h"

#include "editor/CatalogueMarks.h"
#include "platform/KnownFolders.h"
#include "platform/SafeFileWrite.h"
#include "rules/TagNameRule.h"
#include "rules/UserMetadataLines.h"
#include "rules/tag_catalogue/TagCatalogue.h"
#include "user_sets/UserMetadataRows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace UserMetadataFile {

namespace {

bool holdsLineEnd(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

QString rowName(const ExifDataNodes& row)
{
    return row.Group + QLatin1Char(' ') + row.Data;
}

QString entryLine(const ExifDataNodes& row)
{
    const QString element = row.Group + QLatin1Char(':') + row.Data;
    return QLatin1Char('<') + element + QLatin1Char('>') + row.Value + QLatin1String("</") + element
           + QLatin1Char('>');
}

// Half of a surrogate pair has no UTF-8 form: the file would hold a replacement character.
bool holdsHalfPair(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

} // namespace

QString defaultFolder()
{
    return QDir(KnownFolders::pictures()).filePath(KnownFolders::bundleIdentifier());
}

QString rowProblem(const ExifDataNodes& row)
{
    // The loader skips a line whose names the tag-name rule refuses; the rule also keeps out
    // everything that would end the element name or the line (":", "<", ">", line breaks).
    if (const QString problem = TagNameRule::nameProblem(row.Group, row.Data); !problem.isEmpty())
        return TagNameRule::refusalText(row.Group, row.Data, problem);
    if (holdsLineEnd(row.Value) || row.Value.contains(QLatin1String("</")))
        return QStringLiteral("The value of %1 holds a line break or \"</\", which a metadata file cannot keep.")
            .arg(rowName(row));
    if (row.Value.contains(QChar(0)))
        return QStringLiteral("The value of %1 holds a NUL character, which no tag can be given.").arg(rowName(row));
    if (holdsHalfPair(row.Value))
        return QStringLiteral("The value of %1 holds a character that cannot be written as UTF-8 text.")
            .arg(rowName(row));
    // Loading passes over every line holding one of its skip texts, wherever it stands; "<rdf:"
    // would also make it read the whole file as an ExifTool listing and decode "&amp;".
    const QString line = entryLine(row);
    if (const QString skip = UserMetadataLines::skipTextIn(line); !skip.isEmpty()) {
        if (row.Value.contains(skip, Qt::CaseInsensitive))
            return QStringLiteral("The value of %1 holds \"%2\", and loading passes over every line that holds it.")
                .arg(rowName(row), skip);
        return QStringLiteral("Loading passes over the lines of %1: they hold \"%2\".").arg(rowName(row), skip);
    }
    // Whatever else the loader would change: read the line back as it will be read.
    const UserMetadataLines::LineReading back = UserMetadataLines::readLine(line);
    if (back.kind != UserMetadataLines::LineReading::Kind::Entry || back.entry.group != row.Group
        || back.entry.tagName != row.Data || back.entry.value != row.Value)
        return QStringLiteral("%1 would not load back as it is.").arg(rowName(row));
    return {};
}

QString refusedText(const QStringList& problems)
{
    return QStringLiteral("The metadata could not be saved.\n\n") + problems.join(QLatin1Char('\n'));
}

QStringList problems(const NodeList& rows)
{
    QStringList found;
    for (const ExifDataNodesPtr& row : rows) {
        if (!row || row->isTitle || UserMetadataRows::isPlaceholder(row))
            continue;
        if (QString problem = rowProblem(*row); !problem.isEmpty())
            found.append(problem);
    }
    return found;
}

QByteArray text(const NodeList& rows)
{
    QString out = header + QLatin1Char('\n');
    for (const ExifDataNodesPtr& row : rows) {
        if (!row || row->isTitle || UserMetadataRows::isPlaceholder(row))
            continue;
        out += entryLine(*row) + QLatin1Char('\n');
    }
    return out.toUtf8();
}

SaveResult save(const QString& path, const NodeList& rows)
{
    if (const QStringList found = problems(rows); !found.isEmpty())
        return {false, refusedText(found)};
    const bool existed = QFileInfo::exists(path);
    QString why;
    if (!SafeFileWrite::replaceFile(path, text(rows), &why))
        return {false, QStringLiteral("The file could not be written.\n\n") + why
                           + (existed ? QStringLiteral(". The file that was there is kept as it was.")
                                      : QStringLiteral("."))};
    return {true, {}};
}

namespace {

LoadResult rowsFrom(const UserMetadataLines::Result& read, const TagCatalogue& catalogue)
{
    LoadResult result;
    result.headerFound = read.headerFound;
    result.tooLarge = read.tooLarge;
    result.rejections = read.rejectionTexts();
    // A group gets its title unless a row made so far, title or tag, has the group as its name;
    // kept in a set, since looking through the rows for every entry grows with the square.
    QSet<QString> names;
    result.rows.reserve(read.entries.size() + 8);
    for (const UserMetadataLines::Entry& entry : read.entries) {
        const QString group = entry.group.toCaseFolded();
        if (!names.contains(group)) {
            result.rows.append(UserMetadataRows::makeTitle(entry.group));
            names.insert(group);
        }
        names.insert(entry.tagName.toCaseFolded());
        ExifDataNodesPtr row = makeNode();
        row->Data = entry.tagName;
        row->Group = entry.group;
        row->Value = entry.value;
        CatalogueMarks::markRow(catalogue, *row);
        result.rows.append(row);
    }
    return result;
}

} // namespace

LoadResult rowsFromText(const QString& text, const TagCatalogue& catalogue)
{
    return rowsFrom(UserMetadataLines::read(text), catalogue);
}

LoadResult load(const QString& path, const TagCatalogue& catalogue)
{
    return rowsFrom(UserMetadataLines::readFile(path), catalogue);
}

} // namespace UserMetadataFile
