#include "info/InfoWindows.h"

#include "app/GlobalMethodes.h"
#include "info/WindowInfo.h"

#include <QPointer>

namespace GlobalMethodes {

WindowInfo* OpenInfoWindow(const QString& path)
{
    QPointer<WindowInfo> window = new WindowInfo();
    InfoWindow.append(window);
    window->InitialiseEditWindow(path);
    return window.data();
}

} // namespace GlobalMethodes
