/*
 * Supplies an editor's toolbar with its items and the lists of identifiers that may appear on it.
 * Items come from a fixed table: an identifier is looked up, a fresh item is filled from its
 * entry, and the toolbar keeps one shared pointer while the caller gets another. The identifiers
 * are spelled both in the list and in the table, and an identifier missing from the table yields a
 * null item.
 */
#include "editor/MyNSToolbarMBS1.h"

namespace {

const QStringList& identifiers()
{
    static const QStringList ids{QStringLiteral("Add"), QStringLiteral("RemoveItems"), QStringLiteral("Save"),
                                 QStringLiteral("View"), QStringLiteral("Searcher")};
    return ids;
}

} // namespace

MyNSToolbarItemMBS1Ptr MyNSToolbarMBS1::Event_itemForItemIdentifier(const QString& identifier, bool)
{
    using Content = MyNSToolbarItemMBS1::Content;
    struct Kind
    {
        const char* id;
        const char* label;
        const char* picture;
        QSize size;
        Content content;
    };
    static const Kind kinds[] = {
        {"Save", "Save Changes", "diskette", {40, 40}, Content::Picture},
        {"Searcher", "Search", "", {284, 20}, Content::SearchField},
        {"View", "View", "filter", {140, 20}, Content::PullDown},
        {"RemoveItems", "Remove Mode", "eraser", {20, 20}, Content::Picture},
        {"Add", "Add", "add", {40, 40}, Content::Picture},
    };
    for (const Kind& kind : kinds) {
        const QString id = QString::fromLatin1(kind.id);
        if (identifier.compare(id, Qt::CaseInsensitive) != 0)
            continue;
        auto item = std::make_shared<MyNSToolbarItemMBS1>(id);
        item->setLabel(QString::fromLatin1(kind.label));
        item->setPictureName(QString::fromLatin1(kind.picture));
        item->setTemplateImage(true);
        // Only the pull-down can shrink: with a minimum width of 100 it ranges from 100 to 140
        // points, while the others have equal minimum and maximum sizes.
        item->setMinSize(kind.content == Content::PullDown ? QSize(m_viewMinimumWidth, kind.size.height()) : kind.size);
        item->setMaxSize(kind.size);
        item->setContent(kind.content);
        // Nothing is looked up or replaced here, so asking twice for one identifier adds two
        // separate items.
        m_items.append(item);
        return item;
    }
    return {};
}

QStringList MyNSToolbarMBS1::Event_toolbarDefaultItemIdentifiers() const
{
    return identifiers();
}

QStringList MyNSToolbarMBS1::Event_toolbarAllowedItemIdentifiers() const
{
    return identifiers();
}

QStringList MyNSToolbarMBS1::Event_toolbarSelectableItemIdentifiers() const
{
    return {QStringLiteral("RemoveItems")};
}

// Because the blank title takes index 0, "All" is index 1 and "MEDIAINFO" index 12.
QStringList MyNSToolbarMBS1::pullDownTitles()
{
    return {QStringLiteral(" "),          QStringLiteral("All"),        QStringLiteral("EXIF"),
            QStringLiteral("XMP"),        QStringLiteral("IPTC"),       QStringLiteral("ICC_PROFILE"),
            QStringLiteral("MAKERNOTES"), QStringLiteral("PDF"),        QStringLiteral("PNG"),
            QStringLiteral("QUICKTIME"),  QStringLiteral("PHOTOSHOP"),  QStringLiteral("COMPOSITE"),
            QStringLiteral("MEDIAINFO")};
}
