#pragma once

#include <QImage>
#include <QString>

#include <functional>

class QObject;

// The picture a single-view window shows for its file, asked for at 1024 pixels. Decoding even
// a scaled picture of a large photo takes a moment, so it happens on a worker; `done` runs on
// the GUI thread while `context` lives (a file that is no picture gets its type's icon there,
// as workers have no icon theme). The caller checks that the picture still belongs to the file
// it shows.
namespace PictureLoader {

void load(QObject* context, const QString& path, std::function<void(const QImage&)> done);

} // namespace PictureLoader
