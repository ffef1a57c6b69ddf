/*
 * Saves pictures into a folder named by an environment variable, read afresh on each call. The
 * widget overload grabs an image and hands it to the image overload, which makes the folder and
 * writes the file.
 */
#include "support/Screenshots.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>

namespace TestSupport {

QString screenshotFolder()
{
    return qEnvironmentVariable("QUORVEL_SCREENSHOTS");
}

bool saveScreenshot(QWidget* widget, const QString& name, int settleMs)
{
    // Tested before the wait, so runs without screenshots lose no time.
    if (screenshotFolder().isEmpty() || !widget)
        return false;
    if (settleMs > 0)
        QTest::qWait(settleMs);
    return saveScreenshot(widget->grab().toImage(), name);
}

bool saveScreenshot(const QImage& image, const QString& name)
{
    const QString folder = screenshotFolder();
    if (folder.isEmpty())
        return false;
    QDir().mkpath(folder);
    return image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace TestSupport
