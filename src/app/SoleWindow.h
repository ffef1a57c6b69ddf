#pragma once

#include <QPointer>

// The one window of a kind: made and opened (its Event_Open) when first asked for, and let go
// when it closes or goes, so that the next asking makes a new one even while the old one is
// still finishing its close. The window makes this its friend: its constructor and Event_Open
// stay its own.
template <typename Window>
class SoleWindow
{
public:
    Window* get()
    {
        if (!m_window) {
            m_window = new Window();
            m_window->Event_Open();
        }
        return m_window;
    }
    // Null when there is none; never makes one.
    Window* existing() const { return m_window; }
    // From the window's close and its destructor: a window that is no longer the one is left be.
    void letGo(const Window* window)
    {
        if (m_window == window)
            m_window = nullptr;
    }

private:
    QPointer<Window> m_window;
};
