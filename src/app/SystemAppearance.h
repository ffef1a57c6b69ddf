#pragma once

// Windows that follow the system ("Auto" appearance) take the desktop's new palette as soon as
// the desktop switches between dark and light, not only at the next start. Windows with a chosen
// light or dark appearance keep their own palette.
namespace SystemAppearance {

// Connects to the portal's change signal once; safe to call again.
void follow();
// What a change does: the application palette the desktop now prefers, when the chosen
// appearance is "follow the system"; nothing otherwise.
void applyDesktopScheme();

} // namespace SystemAppearance
