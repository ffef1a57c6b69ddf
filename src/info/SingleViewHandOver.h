#pragma once

#include <QString>

// The batch driver's hand-over to a one-window mode: every file of the batch is appended, in
// order, to the window's list (the window is made hidden on first use); after the last file the
// window is shown and started at the first file of its whole list. With no files in the list
// nothing is shown. `Window` offers instance(), existingInstance(), addFile, BrowserFiles and
// InitialiseEditWindow.
namespace SingleViewHandOver {

template <class Window>
void add(const QString& file)
{
    Window::instance()->addFile(file);
}

template <class Window>
void show()
{
    Window* window = Window::existingInstance();
    if (!window || window->BrowserFiles().isEmpty())
        return;
    window->show();
    window->raise();
    window->InitialiseEditWindow(window->BrowserFiles().first());
}

} // namespace SingleViewHandOver
