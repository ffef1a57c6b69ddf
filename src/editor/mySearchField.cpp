#include "editor/mySearchField.h"

mySearchField::mySearchField(Search search, QWidget* parent)
    : QLineEdit(parent)
    , m_search(std::move(search))
{
    setObjectName(QStringLiteral("myTextField"));
    setAccessibleName(QStringLiteral("Search metadata"));
    setPlaceholderText(QStringLiteral("Search"));
    setClearButtonEnabled(true);
    setFixedSize(284, 24);
    // textEdited is the user's typing (and the clear button); setText() from the program is not.
    connect(this, &QLineEdit::textEdited, this, &mySearchField::Event_TextDidChange);
}

void mySearchField::Event_TextDidChange()
{
    if (m_search)
        m_search();
}

void mySearchField::clearWithoutSearch()
{
    clear();
}
