/*
 * Tells whether a name is on the block-tag list; the resource is registered before the list is
 * first read, and both list and folded set are built once.
 */
#include "rules/tag_catalogue/BlockTags.h"

#include "rules/tag_catalogue/TagListFile.h"

static void initBlockTagResources()
{
    Q_INIT_RESOURCE(tag_rule_lists);
}

namespace BlockTags {

const QStringList& names()
{
    static const QStringList list = [] {
        initBlockTagResources();
        return TagListFile::lines(QStringLiteral("block-tags.txt"));
    }();
    return list;
}

bool contains(const QString& tagName)
{
    static const QSet<QString> set = TagListFile::folded(names());
    return set.contains(tagName.toCaseFolded());
}

} // namespace BlockTags
