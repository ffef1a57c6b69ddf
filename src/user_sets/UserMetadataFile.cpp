#include "user_sets/UserMetadataFile.h"

#include "editor/TagAssignment.h"
#include "editor/tag_catalogue/TagCatalogue.h"
#include "platform/SafeFileWrite.h"
#include "platform/SpecialFolders.h"
#include "user_sets/UserMetadataLines.h"
#include "user_sets/UserMetadataRows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

} // namespace

QString defaultFolder()
{
    return QDir(SpecialFolders::pictures()).filePath(SpecialFolders::bundleIdentifier());
}

QString rowProblem(const ExifDataNodes& row)
{
    if (holdsLineEnd(row.Value) || row.Value.contains(QLatin1String("</")))
        return QStringLiteral("The value of %1 holds a line break or \"</\", which a metadata file cannot keep.")
            .arg(rowName(row));
    // The loader skips a line whose names the tag-name rule refuses; the rule also keeps out
    // everything that would end the element name or the line (":", "<", ">", line breaks).
    if (const QString problem = TagAssignment::nameProblem(row.Group, row.Data); !problem.isEmpty())
        return TagAssignment::refusalText(row.Group, row.Data, problem);
    return {};
}

QByteArray text(const NodeList& rows)
{
    QString out = header + QLatin1Char('\n');
    for (const ExifDataNodesPtr& row : rows) {
        if (!row || row->isTitle || UserMetadataRows::isPlaceholder(row))
            continue;
        const QString element = row->Group + QLatin1Char(':') + row->Data;
        out += QLatin1Char('<') + element + QLatin1Char('>') + row->Value + QLatin1String("</") + element
               + QLatin1String(">\n");
    }
    return out.toUtf8();
}

SaveResult save(const QString& path, const NodeList& rows)
{
    for (const ExifDataNodesPtr& row : rows) {
        if (!row || row->isTitle || UserMetadataRows::isPlaceholder(row))
            continue;
        if (const QString problem = rowProblem(*row); !problem.isEmpty())
            return {false, QStringLiteral("The metadata could not be saved.\n\n") + problem};
    }
    const bool existed = QFileInfo::exists(path);
    QString why;
    if (!SafeFileWrite::replaceFile(path, text(rows), &why))
        return {false, QStringLiteral("The file could not be written.\n\n") + why
                           + (existed ? QStringLiteral(". The file that was there is kept as it was.")
                                      : QStringLiteral("."))};
    return {true, {}};
}

LoadResult rowsFromText(const QString& text, const TagCatalogue& catalogue)
{
    const UserMetadataLines::Result read = UserMetadataLines::read(text);
    LoadResult result;
    result.headerFound = read.headerFound;
    result.rejections = read.rejectionTexts();
    for (const UserMetadataLines::Entry& entry : read.entries) {
        if (UserMetadataRows::indexOfGroupName(result.rows, entry.group) < 0)
            result.rows.append(UserMetadataRows::makeTitle(entry.group));
        ExifDataNodesPtr row = makeNode();
        row->Data = entry.tagName;
        row->Group = entry.group;
        row->Value = entry.value;
        catalogue.markRow(*row);
        result.rows.append(row);
    }
    return result;
}

LoadResult load(const QString& path, const TagCatalogue& catalogue)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return rowsFromText(QString::fromUtf8(file.readAll()), catalogue);
}

} // namespace UserMetadataFile
