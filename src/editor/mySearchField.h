#pragma once

#include <QLineEdit>

#include <functional>

// The search field of both editors' toolbars. Every change of its text made by the user runs
// the search of the editor it serves, at once; the toolbar that makes the field hands it that
// editor's search. Text set by the program (emptying the field after a group choice) runs
// nothing.
class mySearchField : public QLineEdit
{
    Q_OBJECT
public:
    using Search = std::function<void()>;

    explicit mySearchField(Search search, QWidget* parent = nullptr);

    void Event_TextDidChange();
    // Empties the field without a search of its own.
    void clearWithoutSearch();

private:
    Search m_search;
};
