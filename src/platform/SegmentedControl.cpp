/*
 * Builds a row of checkable buttons in an exclusive group, where each button's group id is its
 * position in the label list. That shared numbering lets the accessors and the signal pass ids
 * straight through as segment indexes.
 */
#include "platform/SegmentedControl.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

SegmentedControl::SegmentedControl(const QStringList& labels, QWidget* parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_group->setExclusive(true);
    for (int i = 0; i < labels.size(); ++i) {
        auto* button = new QToolButton(this);
        button->setText(labels.at(i));
        button->setAccessibleName(labels.at(i));
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setMinimumWidth(0); // the segments share the control's width evenly
        m_group->addButton(button, i);
        layout->addWidget(button);
    }
    // A change of selection toggles two buttons, the old one off and the new one on; only the
    // second is reported. Selecting the segment already chosen toggles nothing and sends no
    // signal.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit segmentSelected(id);
    });
}

// Gives -1 until a segment has been selected, as the constructor checks none.
int SegmentedControl::selectedSegment() const
{
    return m_group->checkedId();
}

void SegmentedControl::setSelectedSegment(int index)
{
    // An index without a button yields null and leaves the selection alone.
    if (QAbstractButton* button = m_group->button(index))
        button->setChecked(true);
}

int SegmentedControl::segmentCount() const
{
    return int(m_group->buttons().size());
}

QWidget* SegmentedControl::segment(int index) const
{
    return m_group->button(index);
}
