#pragma once

#include <QListView>

class InfoRowModel;
class InfoRowDelegate;

// The list that shows an InfoRowModel: one full-width column, fixed 24 px rows (so ten
// thousand rows of maker notes scroll as smoothly as ten), no grid, single selection, vertical
// scroll bar only. Ctrl+C copies the selected row's value. It makes its own delegate; give it
// the model with setModel().
class InfoListView : public QListView
{
    Q_OBJECT
public:
    explicit InfoListView(QWidget* parent = nullptr);

    // The text Ctrl+C copies now: the selected row's value; empty without a selection.
    QString selectedCopyText() const;
    void copySelectedValue() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
