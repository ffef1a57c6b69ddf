/*
 * Keeps the outcome of one scene: a picture that was written adds its path to the saved list, one
 * that was not adds a problem naming that same path. The save methods and the ExifTool test all go
 * through check(), whose result lets callers stop or carry on.
 */
#include "ShotList.h"

#include "support/Screenshots.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>

namespace {

QString pathOf(const QString& name)
{
    return QDir(TestSupport::screenshotFolder()).filePath(name + QStringLiteral(".png"));
}

} // namespace

void ShotList::save(QWidget* widget, const QString& name, int settleMs)
{
    if (check(TestSupport::saveScreenshot(widget, name, settleMs), QStringLiteral("could not save ") + pathOf(name)))
        m_saved << pathOf(name);
}

void ShotList::save(const QImage& image, const QString& name)
{
    if (check(TestSupport::saveScreenshot(image, name), QStringLiteral("could not save ") + pathOf(name)))
        m_saved << pathOf(name);
}

bool ShotList::needsExifTool()
{
    return check(TestSupport::hasRealExifTool(), QStringLiteral("exiftool is not installed"));
}

bool ShotList::check(bool condition, const QString& problem)
{
    if (!condition)
        m_problems << problem;
    return condition;
}
