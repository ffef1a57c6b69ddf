#include "app/ProgramMessageBox.h"

ProgramMessageBox::ProgramMessageBox(const QString& text, QWidget* parent)
    : QMessageBox(QMessageBox::NoIcon, QStringLiteral("Quorvel"), QString(), QMessageBox::Ok, parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
}
