/*
 * Delivers a message synchronously: show() returns once the sink has run or the box has closed.
 */
#include "app/WindowMessages.h"

#include "app/ProgramMessageBox.h"

void WindowMessages::show(const QString& text) const
{
    if (m_sink) {
        m_sink(text);
        return;
    }
    ProgramMessageBox(text).exec();
}
