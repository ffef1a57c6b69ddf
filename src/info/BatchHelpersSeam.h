#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Stand-ins for the batch operations' file helpers until they land.
namespace BatchHelpersSeam {
QString ConvertToMB(quint64 bytes);
void DeleteAllTempImageFiles(const QStringList& files);
} // namespace BatchHelpersSeam
