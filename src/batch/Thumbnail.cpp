/*
 * Finds a picture to stand for a file, trying the costliest source first. getThumbnail asks the
 * platform thumbnailer and, when that gives a null image, hands over to getFileIcon, which tries
 * the desktop's icon theme and then an icon drawn from the bundled SVGs. A null image is the
 * signal that passes control to the next source. The one shared state is the one-time registration
 * of the resources, which has to come before an SVG is opened.
 */
#include "batch/Thumbnail.h"

#include "platform/PlatformThumbnailer.h"

#include <QGuiApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <QSvgRenderer>
#include <QThread>

// Our icons live in the core library's resources, which a static library must register itself.
static void registerBatchResources()
{
    // The initializer of a local static runs once, even when several threads arrive together.
    // Q_INIT_RESOURCE has to be used outside a namespace, so this function stands at file scope.
    static const bool registered = [] {
        Q_INIT_RESOURCE(batch);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

// Callers draw at 256 points or less on screens of scale 4 at most; anything beyond that is
// memory spent for nothing.
constexpr qint64 kLargestSize = 4096;

// The cast fails for a plain QCoreApplication, so a program without a GUI is answered false even
// on its main thread.
bool onGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread() && qobject_cast<const QGuiApplication*>(app);
}

QImage bundledIcon(int side, bool folder)
{
    registerBatchResources();
    QSvgRenderer renderer(folder ? QStringLiteral(":/batch/icons/folder.svg") : QStringLiteral(":/batch/icons/file.svg"));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels. If the SVG cannot be loaded, the result is a
    // transparent square, not a null image.
    image.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, side, side));
    }
    return image;
}

QImage themeIcon(const QString& file, int side)
{
    if (!onGuiThread())
        return {};
    const QFileInfo info(file);
    QStringList names;
    if (info.isDir()) {
        names << QStringLiteral("folder") << QStringLiteral("inode-directory");
    } else {
        const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
        names << type.iconName() << type.genericIconName();
        const QStringList parents = type.allAncestors();
        // Names run from specific to general, and the first one the theme has wins. A parent type
        // such as text/plain is looked up as text-plain.
        for (const QString& parent : parents)
            names << QString(parent).replace(QLatin1Char('/'), QLatin1Char('-'));
        names << QStringLiteral("text-x-generic") << QStringLiteral("unknown");
    }
    for (const QString& name : std::as_const(names)) {
        if (name.isEmpty() || !QIcon::hasThemeIcon(name))
            continue;
        const QIcon icon = QIcon::fromTheme(name);
        QImage image = icon.pixmap(QSize(side, side), 1.0).toImage();
        if (image.isNull())
            continue;
        // A theme may hold only smaller pictures: 48x48 for a side of 256 is scaled up, while
        // 256x170 already fills one side and stays.
        if (image.width() != side && image.height() != side)
            image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return image;
    }
    return {};
}

} // namespace

namespace GlobalMethodes {

QImage getThumbnail(const QString& file, qint64 size)
{
    if (file.isEmpty() || size < 1)
        return {};
    // Limited while still 64 bits wide, so a huge size becomes 4096 instead of overflowing int.
    const int side = int(qMin(size, kLargestSize));

    // Decoding stops at the size asked for, with the orientation applied; formats that cannot
    // scale while decoding are scaled afterwards.
    const QImage picture = PlatformThumbnailer::standard().pictureOf(file, side);
    if (!picture.isNull())
        return picture;
    return getFileIcon(file, size);
}

QImage getFileIcon(const QString& file, qint64 size)
{
    if (file.isEmpty() || size < 1)
        return {};
    const int side = int(qMin(size, kLargestSize));
    const QImage icon = themeIcon(file, side);
    if (!icon.isNull())
        return icon;
    return bundledIcon(side, QFileInfo(file).isDir());
}

} // namespace GlobalMethodes
