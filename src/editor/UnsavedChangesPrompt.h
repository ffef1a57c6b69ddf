#pragma once

#include <functional>

class QWidget;

// The editors' question before unsaved edits would be lost (closing, switching files,
// quitting): "Save", "Do Not Save" or "Cancel". Tests install their own answer.
namespace UnsavedChangesPrompt {

enum class Answer { Save, DoNotSave, Cancel };

Answer ask(QWidget* parent);

// Starts a save, and calls `ended` once it has ended, whatever it wrote.
using SaveStarter = std::function<void(std::function<void()> ended)>;

// Asked where unsaved edits would otherwise be lost (closing, switching files, a further batch):
// when `unsaved` holds, the question, and its answer carried out. `goOn` runs when the caller
// may go on: at once when nothing was unsaved or on "Do Not Save", and on "Save" once the save
// has ended leaving nothing unsaved (written, or nothing to write). `stay` runs instead on
// "Cancel" and when the save left the edits unwritten. Either may be empty.
void settle(QWidget* parent, const std::function<bool()>& unsaved, const SaveStarter& save,
            const std::function<void()>& goOn, const std::function<void()>& stay);

using Asker = std::function<Answer(QWidget* parent)>;
void setAskerForTesting(Asker asker); // an empty asker puts the dialog back

} // namespace UnsavedChangesPrompt
