/*
 * An application-wide event filter sees Show events before their receivers do and passes dialogs
 * and pop-ups on to be given their opener's appearance. A dynamic property on the dialog remembers
 * that the appearance came from here, so a later showing can change or remove it.
 */
#include "platform/DialogAppearance.h"

#include "platform/interfaceKit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Marks an appearance this rule gave, as opposed to one the dialog chose itself.
constexpr char FollowedProperty[] = "quorvelAppearanceFollowed";

bool isDialogOrPopup(const QWidget* w)
{
    // Pop-ups are told by window type, not class, so menus qualify; tool tips have a type of their
    // own and do not.
    return w->isWindow() && (qobject_cast<const QDialog*>(w) || w->windowType() == Qt::Popup);
}

class Watcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (isDialogOrPopup(w))
                DialogAppearance::follow(w);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

namespace DialogAppearance {

void install()
{
    static QPointer<Watcher> watcher;
    // The pointer turns null when the application deletes the watcher, so a new application object
    // can get its own.
    if (watcher || !qApp)
        return;
    watcher = new Watcher(qApp);
    qApp->installEventFilter(watcher);
}

void follow(QWidget* dialog, const QWidget* opener)
{
    if (!dialog)
        return;
    // Read first, since an appearance given at an earlier showing would otherwise pass for the
    // dialog's own choice.
    const bool followed = dialog->property(FollowedProperty).toBool();
    if (interfaceKit::appearance(dialog) && !followed)
        return; // its own choice
    if (!opener)
        opener = dialog->parentWidget() ? dialog->parentWidget()->window() : QApplication::activeWindow();
    // A dialog without a parent may itself be the active window, and copying from itself would
    // only confirm what it has.
    if (opener == dialog)
        opener = nullptr;
    const auto wanted = opener ? interfaceKit::appearance(opener) : std::nullopt;
    if (wanted) {
        if (interfaceKit::appearance(dialog) != wanted)
            interfaceKit::setAppearance(dialog, *wanted);
        dialog->setProperty(FollowedProperty, true);
    } else if (followed) {
        // The opener follows the desktop now: so does the dialog.
        dialog->setProperty(FollowedProperty, QVariant());
        interfaceKit::clearAppearance(dialog);
    }
}

} // namespace DialogAppearance
