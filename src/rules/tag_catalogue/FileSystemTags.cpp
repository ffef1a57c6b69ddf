#include "rules/tag_catalogue/FileSystemTags.h"

#include <QFile>
#include <QSet>

static void initFileSystemTagResources()
{
    Q_INIT_RESOURCE(file_system_tags);
}

namespace FileSystemTags {

namespace {

QSet<QString> foldedNames()
{
    QSet<QString> set;
    for (const QString& name : names())
        set.insert(name.toCaseFolded());
    return set;
}

} // namespace

const QStringList& names()
{
    static const QStringList list = [] {
        initFileSystemTagResources();
        QFile file(QStringLiteral(":/tag_catalogue/lists/file-system-tags.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return QStringList();
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }();
    return list;
}

bool contains(const QString& tagName)
{
    static const QSet<QString> set = foldedNames();
    return set.contains(tagName.toCaseFolded());
}

} // namespace FileSystemTags
