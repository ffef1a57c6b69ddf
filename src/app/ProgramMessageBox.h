#pragma once

#include <QMessageBox>

// The program's own message: no icon, titled "Quorvel", one OK button. Its text is shown as
// written. Messages name files, tags and places, whose names may hold "<" and "&" like any other
// character; taken for markup, such a name would show as something else, or hide the rest of
// the message.
class ProgramMessageBox : public QMessageBox
{
    Q_OBJECT
public:
    explicit ProgramMessageBox(const QString& text, QWidget* parent = nullptr);

    // The explanation under the text (QMessageBox's informative text), shown as written too: the
    // box's text format does not reach it.
    void setExplanation(const QString& explanation);
};
