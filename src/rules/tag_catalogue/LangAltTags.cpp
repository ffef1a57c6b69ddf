#include "rules/tag_catalogue/LangAltTags.h"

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
    qsizetype digits = 0;
    while (digits < group.size() && group.at(digits).isDigit())
        ++digits;
    return set.contains(QString(group.mid(digits) + QLatin1Char(' ') + tagName).toCaseFolded());
}

} // namespace LangAltTags
