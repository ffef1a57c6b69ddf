#pragma once

class QMessageBox;
class QWidget;

// The question after a change of appearance: windows take their look only when they open,
// so the user is offered to quit now.
namespace RestartPrompt {

// The dialog as shown: caution icon, "Quorvel must restart to apply the changes.", the buttons
// "Quit Quorvel now" (default) and "Cancel".
QMessageBox* create(QWidget* parent);
// Shows it modally; true when the user chose "Quit Quorvel now".
bool ask(QWidget* parent);

} // namespace RestartPrompt
