/*
 * Looks up a group and tag pair in the generated language-tag list, which is loaded and folded
 * once.
 */
#include "rules/tag_catalogue/LangAltTags.h"

#include "rules/GroupName.h"
#include "rules/tag_catalogue/TagListFile.h"

static void initLangAltTagResources()
{
    Q_INIT_RESOURCE(tag_rule_lists);
}

namespace LangAltTags {

const QStringList& entries()
{
    static const QStringList list = [] {
        initLangAltTagResources();
        return TagListFile::lines(QStringLiteral("lang-alt-tags.txt"));
    }();
    return list;
}

bool contains(const QString& group, const QString& tagName)
{
    static const QSet<QString> set = TagListFile::folded(entries());
    // Built in the list's own form, group, blank, name: "0XMP" with "Title" is looked up as "xmp
    // title".
    const QString entry = GroupName::withoutFamilyNumber(group).toString() + QLatin1Char(' ') + tagName;
    return set.contains(entry.toCaseFolded());
}

} // namespace LangAltTags
