#pragma once

#include "editor/EditorCommands.h"
#include "editor/EditorSaveJob.h"

#include <QObject>
#include <QPointer>
#include <QTest>

#include <functional>

namespace TestSupport {

// Saves the file an editor window shows as the user would (the window's Save, or `press`: the
// shortcut, the tool bar's item, an answer that saves) and waits for the save's end the way the
// window does: until its one completion has run, the rows brought in line and read again, the
// message told. True when the file was written; false also when the save was refused at once.
template <class Window>
bool saveAndWait(Window* window, const std::function<void()>& press = {})
{
    const QPointer<Window> w(window);
    bool ended = false;
    bool wrote = false;
    // Connected after the window's own completion, so this runs once that has.
    const QMetaObject::Connection watch =
        QObject::connect(&window->commands().saveJob(), &EditorSaveJob::finished,
                         [&](const EditorSave::Result& result, const std::optional<EditorReading::Result>&) {
                             ended = true;
                             wrote = result.saved();
                         });
    if (press)
        press();
    else
        window->Save();
    if (!ended && w && w->isSaving())
        QTest::qWaitFor([&] { return ended || !w; }, 60000);
    QObject::disconnect(watch);
    return wrote;
}

template <class Window>
bool saveAndWait(const QPointer<Window>& window, const std::function<void()>& press = {})
{
    return saveAndWait(window.data(), press);
}

} // namespace TestSupport
