/*
 * Fetches a file's picture on a worker thread and passes it, or the file's icon when none came, to
 * a callback in the context's thread.
 */
#include "info/PictureLoader.h"

#include "batch/Thumbnail.h"
#include "platform/PlatformThumbnailer.h"

#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>

namespace {

constexpr int ThumbnailPixels = 1024;

} // namespace

namespace PictureLoader {

void load(QObject* context, const QString& path, std::function<void(const QImage&)> done)
{
    auto* watcher = new QFutureWatcher<QImage>(context);
    // Destroying context drops this connection, so done is then never called.
    QObject::connect(watcher, &QFutureWatcher<QImage>::finished, context, [watcher, path, done] {
        const QImage picture = watcher->result();
        watcher->deleteLater();
        done(picture.isNull() ? GlobalMethodes::getFileIcon(path, ThumbnailPixels) : picture);
    });
    // Set after connecting, so a quick finish is not missed.
    watcher->setFuture(QtConcurrent::run([path] { return PlatformThumbnailer::standard().pictureOf(path, ThumbnailPixels); }));
}

} // namespace PictureLoader
