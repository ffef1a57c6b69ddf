#pragma once

#include <QString>
#include <functional>

namespace GlobalMethodes {

// Shows the file selected in the desktop's file manager (the freedesktop FileManager1 service
// over D-Bus); where no file manager offers that, its folder is opened instead. Nothing
// happens for an empty path or a file that no longer exists. Never waits for the file manager.
void RevealInFinder(const QString& file);

// Who shows the file (an absolute path to an existing item). Tests install a recorder; an
// empty function puts the desktop's file manager back.
using Revealer = std::function<void(const QString& file)>;
void setRevealer(Revealer revealer);

} // namespace GlobalMethodes
