#include "rules/tag_catalogue/BlockTags.h"

#include <QFile>
#include <QSet>

static void initBlockTagResources()
{
    Q_INIT_RESOURCE(tag_rule_lists);
}

namespace BlockTags {

const QStringList& names()
{
    static const QStringList list = [] {
        initBlockTagResources();
        QFile file(QStringLiteral(":/tag_catalogue/lists/block-tags.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return QStringList();
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }();
    return list;
}

bool contains(const QString& tagName)
{
    static const QSet<QString> set = [] {
        QSet<QString> folded;
        for (const QString& name : names())
            folded.insert(name.toCaseFolded());
        return folded;
    }();
    return set.contains(tagName.toCaseFolded());
}

} // namespace BlockTags
