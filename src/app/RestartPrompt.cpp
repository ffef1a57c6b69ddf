/*
 * Builds a two-button warning and turns the user's click into a yes or no; ask runs the box that
 * create builds and recognises the accepting button by its object name.
 */
#include "app/RestartPrompt.h"

#include <QMessageBox>
#include <QPushButton>

namespace RestartPrompt {

// Without a parent the caller alone must delete the box.
QMessageBox* create(QWidget* parent)
{
    auto* box = new QMessageBox(parent);
    box->setIcon(QMessageBox::Warning);
    box->setWindowTitle(QStringLiteral("Quorvel"));
    box->setText(QStringLiteral("Quorvel must restart to apply the changes."));
    box->setWindowModality(Qt::ApplicationModal);
    QPushButton* quit = box->addButton(QStringLiteral("Quit Quorvel now"), QMessageBox::AcceptRole);
    quit->setObjectName(QStringLiteral("QuitButton"));
    quit->setAccessibleName(quit->text());
    QPushButton* cancel = box->addButton(QMessageBox::Cancel);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setAccessibleName(cancel->text());
    box->setDefaultButton(quit);
    box->setEscapeButton(cancel);
    return box;
}

bool ask(QWidget* parent)
{
    QMessageBox* box = create(parent);
    box->exec();
    // Escape counts as Cancel through the escape button set in create, and no clicked button at
    // all also gives false. The name has to be read before the box is deleted.
    const bool quit = box->clickedButton() && box->clickedButton()->objectName() == QLatin1String("QuitButton");
    box->deleteLater();
    return quit;
}

} // namespace RestartPrompt
