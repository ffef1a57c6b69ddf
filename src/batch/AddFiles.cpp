#include "batch/AddFiles.h"

#include "batch/BatchDialogs.h"
#include "batch/InitiateBatch.h"
#include "platform/EventLoopYield.h"
#include "platform/SpecialFolders.h"

#include <QFileInfo>

namespace GlobalMethodes {

void AddFiles()
{
    const QStringList chosen = BatchDialogs::current().chooseFilesAndFolders(SpecialFolders::desktop());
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
