#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class WindowInfo;

namespace GlobalMethodes {

// Information mode with separate windows: the batch driver calls this once per file, in order.
// Makes a hidden per-file information window, keeps it in GlobalMethodes::InfoWindow (where it
// stays, also after it was closed) and loads the file into it; the window shows itself when
// its rows are in, or stays hidden when the file cannot be found. The window may already be
// gone when this returns (the application quit while ExifTool ran): check the pointer.
WindowInfo* OpenInfoWindow(const QString& path);

// The files the batch is about to hand to OpenInfoWindow, in order: their listings are read a
// few files ahead while the windows before them are built and painted. Reading ahead ends when
// the last copy of the handle goes; OpenInfoWindow reads a file that was not read ahead itself.
std::shared_ptr<void> ReadInfoWindowsAhead(const QStringList& files);

} // namespace GlobalMethodes
