/*
 * Asks whether unsaved edits are to be saved and carries the answer out. settle() goes straight on
 * when nothing is unsaved; otherwise it switches on what ask() returns. ask() shows a modal box,
 * unless an asker held in a function-local static answers instead.
 */
#include "editor/UnsavedChangesPrompt.h"

#include <QMessageBox>
#include <QPushButton>

namespace UnsavedChangesPrompt {

namespace {
Asker& asker()
{
    static Asker a;
    return a;
}
} // namespace

void setAskerForTesting(Asker a)
{
    asker() = std::move(a);
}

Answer ask(QWidget* parent)
{
    if (asker())
        return asker()(parent);
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QStringLiteral("Quorvel"));
    box.setText(QStringLiteral("The changes you made have not yet been saved."));
    box.setInformativeText(QStringLiteral("Do you want to save the changes now?"));
    QPushButton* save = box.addButton(QStringLiteral("Save"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("Do Not Save"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return Answer::Save;
    if (box.clickedButton() == discard)
        return Answer::DoNotSave;
    // Escape and closing the box end here too, so edits are given up only on an explicit "Do Not
    // Save".
    return Answer::Cancel;
}

void settle(QWidget* parent, const std::function<bool()>& unsaved, const SaveStarter& save,
            const std::function<void()>& goOn, const std::function<void()>& stay)
{
    const auto run = [](const std::function<void()>& next) {
        if (next)
            next();
    };
    if (!unsaved()) {
        run(goOn);
        return;
    }
    switch (ask(parent)) {
    case Answer::Save:
        // The save may end after settle() has returned, so the callback holds copies. unsaved() is
        // asked again then: edits still pending lead to stay, none to goOn.
        save([unsaved, goOn, stay, run] { run(unsaved() ? stay : goOn); });
        return;
    case Answer::DoNotSave:
        run(goOn);
        return;
    case Answer::Cancel:
        run(stay);
        return;
    }
}

} // namespace UnsavedChangesPrompt
