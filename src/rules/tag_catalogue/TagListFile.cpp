/*
 * Reads the built-in lists from the program's resources as UTF-8 text, as separate lines or as a
 * case-folded set.
 */
#include "rules/tag_catalogue/TagListFile.h"

#include <QFile>

namespace TagListFile {

QString text(const QString& fileName)
{
    QFile file(QStringLiteral(":/tag_catalogue/lists/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QStringList lines(const QString& fileName)
{
    return text(fileName).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QSet<QString> folded(const QStringList& lines)
{
    QSet<QString> set;
    // Lines that differ only in letter case become one element; look-ups must fold their key too.
    for (const QString& line : lines)
        set.insert(line.toCaseFolded());
    return set;
}

} // namespace TagListFile
