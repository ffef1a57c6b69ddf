#pragma once

#include <functional>

class QWidget;

// The editors' question before unsaved edits would be lost (closing, switching files,
// quitting): "Save", "Do Not Save" or "Cancel". Tests install their own answer.
namespace UnsavedChangesPrompt {

enum class Answer { Save, DoNotSave, Cancel };

Answer ask(QWidget* parent);

using Asker = std::function<Answer(QWidget* parent)>;
void setAskerForTesting(Asker asker); // an empty asker puts the dialog back

} // namespace UnsavedChangesPrompt
