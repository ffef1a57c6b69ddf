#pragma once

#include <QStringList>
#include <QWidget>

class QButtonGroup;

// A row of segments of which exactly one is selected, like the system's segmented control.
// segmentSelected comes for every newly selected segment, by the user or by the program.
class SegmentedControl : public QWidget
{
    Q_OBJECT
public:
    explicit SegmentedControl(const QStringList& labels, QWidget* parent = nullptr);

    int selectedSegment() const;
    void setSelectedSegment(int index);
    int segmentCount() const;
    QWidget* segment(int index) const;

signals:
    void segmentSelected(int index);

private:
    QButtonGroup* m_group = nullptr;
};
