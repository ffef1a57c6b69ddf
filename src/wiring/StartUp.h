#pragma once

#include <QStringList>

class QWidget;

// From the process entry to the running event loop.
namespace StartUp {
int run(int argc, char** argv);

// The documents of a command line: every argument after the program, as an absolute path.
QStringList documentArguments(const QStringList& arguments);
// Each as a document opened from the system.
void openDocuments(const QStringList& paths);
// What start leaves until the main window (shown, not yet painted) has its first picture.
void afterFirstPicture(QWidget* main);
}
