#include "editor/TagAssignment.h"

namespace TagAssignment {

QString exifToolName(const QString& group, const QString& listedName)
{
    QString name = listedName;
    name.remove(QLatin1Char(' '));
    name.remove(QLatin1Char('/'));
    if (group.compare(QLatin1String("EXIF"), Qt::CaseInsensitive) == 0
        && name.compare(QLatin1String("CameraModelName"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Model");
    return name;
}

QString assignment(const QString& group, const QString& listedName, const QString& value)
{
    return QLatin1Char('-') + group + QLatin1Char(':') + exifToolName(group, listedName) + QLatin1Char('=')
           + value;
}

QString deletion(const QString& group, const QString& listedName)
{
    return QLatin1Char('-') + exifToolName(group, listedName) + QLatin1Char('=');
}

RowPass rowPass(const NodeList& rows)
{
    RowPass pass;
    for (const ExifDataNodesPtr& row : rows) {
        if (!row)
            continue;
        if (row->isChanged()) {
            pass.arguments.append(assignment(row->Group, row->Data, row->Value));
            pass.anyArgument = true;
        }
        if (row->Check) {
            pass.arguments.append(deletion(row->Group, row->Data));
            pass.anyArgument = true;
            pass.anyDeletion = true;
        }
    }
    return pass;
}

} // namespace TagAssignment
