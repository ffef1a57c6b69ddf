/*
 * Maps a toolbar item's whole label to its window command, ignoring letter case; an unknown or
 * empty label gives None.
 */
#include "user_sets/MyNSToolbarItemMBS3.h"

MyNSToolbarItemMBS3::Command MyNSToolbarItemMBS3::commandForLabel(const QString& label)
{
    if (label.compare(QLatin1String("Load Metadata"), Qt::CaseInsensitive) == 0)
        return Command::LoadMetadata;
    if (label.compare(QLatin1String("Save Metadata"), Qt::CaseInsensitive) == 0)
        return Command::SaveMetadata;
    return Command::None;
}
