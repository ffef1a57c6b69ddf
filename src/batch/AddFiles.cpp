/*
 * Turns one run of the open dialog into a batch: the chosen paths that exist are made absolute and
 * go to InitiateBatch together, in the order chosen.
 */
#include "batch/AddFiles.h"

#include "batch/BatchDialogs.h"
#include "batch/InitiateBatch.h"
#include "platform/EventLoopYield.h"
#include "platform/KnownFolders.h"

#include <QFileInfo>

namespace GlobalMethodes {

void AddFiles()
{
    const QStringList chosen = BatchDialogs::current().chooseFilesAndFolders(KnownFolders::desktop());
    QStringList items;
    for (const QString& item : chosen) {
        if (!QFileInfo::exists(item))
            continue;
        items << QFileInfo(item).absoluteFilePath();
        EventLoopYield::yieldFor(5);
    }
    if (!items.isEmpty())
        InitiateBatch(items);
}

} // namespace GlobalMethodes
