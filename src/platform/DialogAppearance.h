#pragma once

class QWidget;

// Dialogs, message boxes and pop-up menus take the appearance of the window they were opened
// from: a dark editor's date picker, question and menus are dark even while the desktop is
// light. The opener is the dialog's parent window or, for one without a parent, the active
// window. A dialog that set an appearance of its own keeps it; an opener that follows the
// desktop leaves the dialog following it too.
namespace DialogAppearance {

// Watches every window as it is shown; once per application, later calls do nothing.
void install();

// The rule for one dialog about to be shown; `opener` null means the active window.
void follow(QWidget* dialog, const QWidget* opener = nullptr);

} // namespace DialogAppearance
