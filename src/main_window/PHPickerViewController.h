#pragma once

#include "platform/PhotosPicker.h"

#include <QPointer>

#include <memory>

class Window1;

// The main window's photos picker: presents the platform picker and passes the picking on to
// the main window's shared instance.
class PHPickerViewController
{
public:
    explicit PHPickerViewController(const PhotosPickerConfiguration& configuration);
    ~PHPickerViewController();

    int popoverWidth() const { return m_configuration.popoverWidth; }
    int popoverHeight() const { return m_configuration.popoverHeight; }
    void setPopoverWidth(int width) { m_configuration.popoverWidth = width; }
    void setPopoverHeight(int height) { m_configuration.popoverHeight = height; }
    const PhotosPickerConfiguration& configuration() const { return m_configuration; }

    // Held weakly: nothing once the window is gone.
    Window1* ParentWindow() const { return mParentWindow.data(); }
    void setParentWindow(Window1* window) { mParentWindow = window; }

    void present();
    void dismiss();
    void Event_didFinishPicking(const PhotosPickerResults& results);

private:
    PhotosPickerConfiguration m_configuration;
    std::unique_ptr<PhotosPicker> m_picker;
    QPointer<Window1> mParentWindow;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
