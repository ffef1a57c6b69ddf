#pragma once

#include <QProcessEnvironment>
#include <QString>

// The application as the test executables (and the screenshot tool) run it: in a home of its
// own, reaching no server, tile source or geocoder but those a test starts itself.
namespace TestSupport {

// This process's home and its settings, data and cache folders inside `home`; call before the
// application object exists.
void usePrivateHome(const QString& home);
// Update checks, maps and place searches ask only what a test sets up, and show no dialogs;
// a preferences file that cannot be written is not told either. Call once the application
// object exists.
void keepTheAppIndoors();
// "--exiftool=one-shot" or "--exiftool=running" (how CTest asks for the second way) is taken out
// of the arguments into QUORVEL_EXIFTOOL, so a test that starts this executable again as a child
// has it run the same way. Call before the application object exists.
void takeExifToolArgument(int& argc, char** argv);
// QUORVEL_EXIFTOOL=one-shot or =running picks how ExifTool runs (CTest runs every test both ways).
// False for any other value: a misspelt way must not quietly run the default one.
bool useExifToolAsAsked();

// The environment for a Quorvel started as a child by a test: headless, with its home, settings,
// cache, data, Pictures and runtime folders inside `home` and no session bus.
QProcessEnvironment privateHomeEnvironment(const QString& home);

} // namespace TestSupport
