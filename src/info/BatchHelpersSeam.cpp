/*
 * Formats byte counts as size texts and deletes those listed files that lie directly in the
 * private temporary folder.
 */
#include "info/BatchHelpersSeam.h"

#include "platform/SpecialFolders.h"

#include <QFile>
#include <QLocale>

namespace BatchHelpersSeam {

QString ConvertToMB(quint64 bytes)
{
    const auto scaled = [](quint64 b, double unit, const char* name) -> QString {
        return QString::number(static_cast<double>(b) / unit, 'f', 2) + QLatin1String(name);
    };
    if (bytes <= 999)
        return QString::number(bytes) + QStringLiteral(" Bytes");
    if (bytes <= 999999)
        return scaled(bytes, 1e3, " KB");
    if (bytes <= 999999999ULL)
        return scaled(bytes, 1e6, " MB");
    if (bytes <= 999999999999ULL)
        return scaled(bytes, 1e9, " GB");
    return scaled(bytes, 1e12, " TB");
}

void DeleteAllTempImageFiles(const QStringList& files)
{
    for (const QString& file : files) {
        // Paths elsewhere are skipped, so a mixed list is accepted; a failed removal is ignored.
        if (SpecialFolders::liesDirectlyInPrivateTemporary(file))
            QFile::remove(file);
    }
}

} // namespace BatchHelpersSeam
