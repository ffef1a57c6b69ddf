#include "app/OpenDocumentRules.h"

#include <QDir>
#include <QFileInfo>

namespace OpenDocumentRules {

Kind kindOf(const QString& path)
{
    if (path.isEmpty())
        return Kind::Missing;
    const QFileInfo info(path);
    if (!info.exists())
        return Kind::Missing;
    return info.isDir() ? Kind::Folder : Kind::File;
}

QStringList itemsToQueue(const QString& path)
{
    switch (kindOf(path)) {
    case Kind::Missing:
        return {};
    case Kind::File:
        return {QFileInfo(path).absoluteFilePath()};
    case Kind::Folder:
        break;
    }
    // Every entry, hidden ones included, in name order; a folder holding one file adds it.
    const QDir folder(path);
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    QStringList out;
    for (const QFileInfo& entry : entries) {
        if (entry.fileName().startsWith(QLatin1Char('.')))
            continue;
        // Folders are never entered; sockets, pipes and devices are no documents (a pipe would
        // block the tool that reads it).
        if (entry.isDir() || !entry.isFile())
            continue;
        out.append(entry.absoluteFilePath());
    }
    return out;
}

} // namespace OpenDocumentRules
