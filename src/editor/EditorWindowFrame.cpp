#include "editor/EditorWindowFrame.h"

#include <QEvent>
#include <QWidget>

EditorWindowFrame::EditorWindowFrame(QWidget* content, QSize openingSize)
    : QObject(content)
    , m_content(content)
    , m_placements(openingSize)
{
    content->installEventFilter(this);
}

void EditorWindowFrame::place(QWidget* control, const QRect& rect, int locks)
{
    m_placements.place(control, rect, locks);
}

void EditorWindowFrame::applyLocks()
{
    m_placements.apply(m_content->size());
}

void EditorWindowFrame::setWheel(QWidget* wheel, QWidget* list)
{
    m_wheel = wheel;
    m_list = list;
    centreWheel();
}

void EditorWindowFrame::centreWheel() const
{
    if (!m_wheel || !m_list)
        return;
    const QRect list = m_list->geometry();
    m_wheel->move(list.left() + list.width() / 2 - m_wheel->width() / 2,
                  list.top() + list.height() / 2 - m_wheel->height() / 2);
}

bool EditorWindowFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::Resize) {
        applyLocks();
        if (m_afterResize)
            m_afterResize();
        centreWheel();
    }
    return QObject::eventFilter(watched, event);
}
