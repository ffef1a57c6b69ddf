#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>

// The file helpers the information window uses, in one place so that the window does not care
// who provides them: the picture of a file, its size text and the removal of an imported
// temporary picture.
namespace InfoFileHelpers {

// A picture no larger than `size` on its longer side; safe on worker threads.
QImage thumbnail(const QString& file, qint64 size);
QString sizeText(quint64 bytes);
void deleteTempImageFile(const QString& file);

} // namespace InfoFileHelpers
