#pragma once

#include <QString>

class QImage;
class QWidget;

// Pictures of what a test or the screenshot tool drove, for a person to look at: they go to the
// folder named by QUORVEL_SCREENSHOTS (made when missing) as <name>.png. Without that variable
// nothing is grabbed or waited for.
namespace TestSupport {

QString screenshotFolder();
// Lets the widget settle for settleMs (the list lays out on the next turn, thumbnails arrive),
// then saves its picture. True when the picture was saved.
bool saveScreenshot(QWidget* widget, const QString& name, int settleMs = 0);
bool saveScreenshot(const QImage& image, const QString& name);

} // namespace TestSupport
