#pragma once

#include <functional>

class QWidget;

// The editors' question before unsaved edits would be lost (closing, switching files,
// quitting): "Save", "Do Not Save" or "Cancel". Tests install their own answer.
namespace UnsavedChangesPrompt {

enum class Answer { Save, DoNotSave, Cancel };

Answer ask(QWidget* parent);

// Asked where unsaved edits would otherwise be lost (closing, switching files, a further batch):
// when `unsaved` holds, the question, and its answer carried out. True when the caller may go
// on: nothing was unsaved, "Do Not Save", or "Save" left nothing unsaved (written, or nothing
// to write); false on "Cancel" and on a save that left the edits unwritten.
bool settle(QWidget* parent, const std::function<bool()>& unsaved, const std::function<void()>& save);

using Asker = std::function<Answer(QWidget* parent)>;
void setAskerForTesting(Asker asker); // an empty asker puts the dialog back

} // namespace UnsavedChangesPrompt
