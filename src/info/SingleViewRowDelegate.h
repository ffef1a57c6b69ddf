#pragma once

#include "info/InfoRowDelegate.h"

// The information list's rows, with thin dotted lines between them when the setting asks for
// them (the single-view window offers that; the per-file window does not).
class SingleViewRowDelegate : public InfoRowDelegate
{
    Q_OBJECT
public:
    explicit SingleViewRowDelegate(QObject* parent = nullptr);

    void setDottedLines(bool on) { m_dotted = on; }
    bool dottedLines() const { return m_dotted; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    bool m_dotted = false;
};
