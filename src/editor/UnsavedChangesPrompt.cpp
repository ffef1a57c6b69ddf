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
    return Answer::Cancel;
}

bool settle(QWidget* parent, const std::function<bool()>& unsaved, const std::function<void()>& save)
{
    if (!unsaved())
        return true;
    switch (ask(parent)) {
    case Answer::Save:
        save();
        return !unsaved();
    case Answer::DoNotSave:
        return true;
    case Answer::Cancel:
        return false;
    }
    return false;
}

} // namespace UnsavedChangesPrompt
