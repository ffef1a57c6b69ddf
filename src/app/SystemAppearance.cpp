/*
 * Ties the portal's scheme signal to a handler that swaps the application palette and repaints the
 * top-level windows. The chosen mode is checked at each change rather than when connecting, so a
 * later choice of light or dark needs no disconnecting.
 */
#include "app/SystemAppearance.h"

#include "app/Settings.h"
#include "platform/PortalColorScheme.h"
#include "platform/interfaceKit.h"

#include <QApplication>
#include <QWidget>

namespace SystemAppearance {

void follow()
{
    static bool connected = false;
    if (connected)
        return;
    connected = true;
    // With qApp as the receiver's context, the application object must exist before the first
    // call.
    QObject::connect(&PortalColorScheme::instance(), &PortalColorScheme::schemeChanged, qApp, &applyDesktopScheme);
}

void applyDesktopScheme()
{
    if (Settings::current().appearanceMode != 2)
        return;
    const bool dark = interfaceKit::systemPrefersDark();
    QApplication::setPalette(dark ? interfaceKit::darkPalette() : interfaceKit::lightPalette());
    // Drawn controls (the drop zones, the lists' cells) read the scheme while they paint.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        window->update();
}

} // namespace SystemAppearance
