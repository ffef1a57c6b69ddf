/*
 * Shows the platform's photo picker and hands its results to the main window. Results may come
 * back late, so a shared flag, m_alive, tells callbacks whether this object still exists.
 */
#include "main_window/PHPickerViewController.h"

#include "main_window/Window1.h"

PHPickerViewController::PHPickerViewController(const PhotosPickerConfiguration& configuration)
    : m_configuration(configuration), m_picker(PhotosPicker::create())
{
}

PHPickerViewController::~PHPickerViewController()
{
    *m_alive = false;
    // The flag is already false here, so a callback set off by this dismissal does nothing.
    if (m_picker)
        m_picker->dismiss();
}

void PHPickerViewController::present()
{
    if (!m_picker)
        return;
    std::weak_ptr<bool> alive = m_alive;
    m_picker->present(mParentWindow.data(), m_configuration, [this, alive](const PhotosPickerResults& results) {
        if (alive.lock() && *alive.lock())
            Event_didFinishPicking(results);
    });
}

void PHPickerViewController::dismiss()
{
    if (m_picker)
        m_picker->dismiss();
}

void PHPickerViewController::Event_didFinishPicking(const PhotosPickerResults& results)
{
    // The picking belongs to the main window, whichever window presented the picker.
    std::weak_ptr<bool> alive = m_alive;
    // Should PickerFinished destroy this controller, the local weak pointer still tells, and no
    // member is touched afterwards.
    if (Window1* window = Window1::existingInstance())
        window->PickerFinished(results);
    if (auto a = alive.lock(); a && *a)
        dismiss();
}
