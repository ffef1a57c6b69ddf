#pragma once

#include <QToolButton>

#include <functional>

// The View pull-down of an editor's toolbar: it shows the filter picture with the
// group last chosen ("All" at first) and offers the twelve groups; a choice (by mouse or
// keyboard) becomes its title and goes to the editor. Its arrow follows the title, as a
// pull-down's does, rather than standing apart at the far end of its fixed width.
class myPopupButton : public QToolButton
{
    Q_OBJECT
public:
    using Chosen = std::function<void(const QString& title)>;

    explicit myPopupButton(Chosen chosen, QWidget* parent = nullptr);

    QString title() const { return text(); }
    // The titles the menu offers, in order.
    QStringList choices() const;
    // As if the user chose `title` in the menu; false for a title it does not offer.
    bool choose(const QString& title);

    void Event_Action(const QString& title);

    // Where the face shows the picture, the title and, right after it, the arrow.
    QRect iconRect() const;
    QRect titleRect() const;
    QRect arrowRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Chosen m_chosen;
};
