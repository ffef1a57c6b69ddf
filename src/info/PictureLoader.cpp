#include "info/PictureLoader.h"

#include "batch/Thumbnail.h"

#include <QFutureWatcher>
#include <QImageReader>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>

namespace {

constexpr int ThumbnailPixels = 1024;

struct Picture
{
    QImage image;
    bool isImage = false;
};

} // namespace

namespace PictureLoader {

void load(QObject* context, const QString& path, std::function<void(const QImage&)> done)
{
    auto* watcher = new QFutureWatcher<Picture>(context);
    QObject::connect(watcher, &QFutureWatcher<Picture>::finished, context, [watcher, path, done] {
        const Picture picture = watcher->result();
        watcher->deleteLater();
        done(picture.isImage ? picture.image : GlobalMethodes::getThumbnail(path, ThumbnailPixels));
    });
    watcher->setFuture(QtConcurrent::run([path] {
        const bool isImage = QImageReader(path).canRead();
        return Picture{isImage ? GlobalMethodes::getThumbnail(path, ThumbnailPixels) : QImage(), isImage};
    }));
}

} // namespace PictureLoader
