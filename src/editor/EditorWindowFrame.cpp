/*
 * Lays out an editor window's content area on each resize and fills the pane that tells of the
 * file shown. It watches the content as an event filter, so the content widget needs no class of
 * its own. The wheel, the list and the pane's widgets are held by guarded pointers and checked
 * before use, so one that is missing or already deleted is skipped.
 */
#include "editor/EditorWindowFrame.h"

#include "batch/SizeText.h"
#include "info/PictureLoader.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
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
    // Wheel and list need the same parent, as both positions are in parent coordinates. A list at
    // left 100, 300 wide, puts a 32 wide wheel at 100 + 150 - 16 = 234.
    m_wheel->move(list.left() + list.width() / 2 - m_wheel->width() / 2,
                  list.top() + list.height() / 2 - m_wheel->height() / 2);
}

bool EditorWindowFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::Resize) {
        applyLocks();
        // The window's step may move the list, so the wheel is centred after it.
        if (m_afterResize)
            m_afterResize();
        centreWheel();
    }
    return QObject::eventFilter(watched, event);
}

void EditorWindowFrame::setFilePane(QLabel* name, QLabel* size, QWidget* pictureCanvas)
{
    m_name = name;
    // A file's name may hold "<" like any other character; it is never markup.
    if (name)
        name->setTextFormat(Qt::PlainText);
    m_size = size;
    m_pictureCanvas = pictureCanvas;
}

bool EditorWindowFrame::showFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo file(path);
    if (m_name)
        m_name->setText(file.fileName());
    // Read every time: a save in place changes the size.
    if (m_size)
        m_size->setText(GlobalMethodes::ConvertToMB(static_cast<quint64>(file.size())));
    if (path == m_file)
        return false;
    m_file = path;
    m_picture = QImage();
    if (m_pictureCanvas)
        m_pictureCanvas->update();
    PictureLoader::load(this, path, [this, path](const QImage& picture) {
        // A picture that arrives after the pane has moved on to another file is dropped.
        if (m_file != path)
            return;
        m_picture = picture;
        if (m_pictureCanvas)
            m_pictureCanvas->update();
    });
    return true;
}
