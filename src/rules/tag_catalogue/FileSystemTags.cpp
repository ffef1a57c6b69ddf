/*
 * Checks names against the file-system tag list, read from its resource at first use and then kept
 * as a case-folded set for the life of the program.
 */
#include "rules/tag_catalogue/FileSystemTags.h"

#include "rules/tag_catalogue/TagListFile.h"

static void initFileSystemTagResources()
{
    Q_INIT_RESOURCE(file_system_tags);
}

namespace FileSystemTags {

const QStringList& names()
{
    static const QStringList list = [] {
        initFileSystemTagResources();
        return TagListFile::lines(QStringLiteral("file-system-tags.txt"));
    }();
    return list;
}

bool contains(const QString& tagName)
{
    static const QSet<QString> set = TagListFile::folded(names());
    return set.contains(tagName.toCaseFolded());
}

} // namespace FileSystemTags
