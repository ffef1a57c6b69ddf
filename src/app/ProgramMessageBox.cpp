/*
 * Shows a message and its optional explanation as plain text.
 */
#include "app/ProgramMessageBox.h"

#include <QLabel>

ProgramMessageBox::ProgramMessageBox(const QString& text, QWidget* parent)
    : QMessageBox(QMessageBox::NoIcon, QStringLiteral("Quorvel"), QString(), QMessageBox::Ok, parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
}

void ProgramMessageBox::setExplanation(const QString& explanation)
{
    setInformativeText(explanation);
    // The explanation's label exists only once setInformativeText has been given text, so the
    // search follows it and recognises the label by its content.
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->text() == explanation)
            label->setTextFormat(Qt::PlainText);
    }
}
