/*
 * Maps a toolbar item's label to the editor command it triggers, comparing the whole text, so a
 * label changed elsewhere must change here too.
 */
#include "editor/MyNSToolbarItemMBS1.h"

MyNSToolbarItemMBS1::Command MyNSToolbarItemMBS1::commandForLabel(const QString& label)
{
    if (label.compare(QLatin1String("Save Changes"), Qt::CaseInsensitive) == 0)
        return Command::Save;
    if (label.compare(QLatin1String("Remove Mode"), Qt::CaseInsensitive) == 0)
        return Command::RemoveMode;
    if (label.compare(QLatin1String("Add"), Qt::CaseInsensitive) == 0)
        return Command::Add;
    return Command::None;
}
