/*
 * Applies the appearance setting to a window and tells painting code whether to use dark colours.
 * The appearance that applyWhenOpened puts on the window is what showsDark later reads back,
 * unless the setting is dark, which decides at once.
 */
#include "info/InfoAppearance.h"

#include "platform/interfaceKit.h"

namespace InfoAppearance {

void applyWhenOpened(QWidget* window, int appearanceMode)
{
    if (appearanceMode == 0 || appearanceMode == 1) {
        const auto appearance = interfaceKit::appearanceNamed(appearanceMode == 1
                                                                  ? QStringLiteral("NSAppearanceNameVibrantDark")
                                                                  : QStringLiteral("NSAppearanceNameVibrantLight"));
        // When no appearance is found for the name, the window keeps what it had.
        if (appearance)
            interfaceKit::setAppearance(window, *appearance);
    }
    // The flag is added to the present mask, so the window's other style flags survive.
    interfaceKit::setStyleMask(window, interfaceKit::styleMask(window) | interfaceKit::FullSizeContentViewMask);
    interfaceKit::setTitlebarAppearsTransparent(window, true);
}

bool showsDark(const QWidget* window, int appearanceMode)
{
    if (appearanceMode == 1)
        return true;
    if (const auto appearance = interfaceKit::appearance(window))
        return interfaceKit::isDark(*appearance);
    return interfaceKit::systemPrefersDark();
}

} // namespace InfoAppearance
