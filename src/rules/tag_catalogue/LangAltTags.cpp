#include "rules/tag_catalogue/LangAltTags.h"

#include <QFile>
#include <QSet>

static void initLangAltTagResources()
{
    Q_INIT_RESOURCE(tag_rule_lists);
}

namespace LangAltTags {

const QStringList& entries()
{
    static const QStringList list = [] {
        initLangAltTagResources();
        QFile file(QStringLiteral(":/tag_catalogue/lists/lang-alt-tags.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return QStringList();
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }();
    return list;
}

bool contains(const QString& group, const QString& tagName)
{
    static const QSet<QString> set = [] {
        QSet<QString> folded;
        for (const QString& entry : entries())
            folded.insert(entry.toCaseFolded());
        return folded;
    }();
    qsizetype digits = 0;
    while (digits < group.size() && group.at(digits).isDigit())
        ++digits;
    return set.contains(QString(group.mid(digits) + QLatin1Char(' ') + tagName).toCaseFolded());
}

} // namespace LangAltTags
