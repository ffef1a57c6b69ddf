#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QAction;
class QMainWindow;
class QMenuBar;
class QWidget;

// The one menu layout of the application. There is no application menu on this desktop, so its
// items ("About Quorvel", "Check for Updates..", "Preferences", "Quit") open the first menu of
// every window's menu bar; File holds "Close Window", Edit the standard editing of the focused
// text field, and Help is empty. Every item carries its name as objectName.
//
// The application-wide items are shared by all menu bars; App binds its handlers to them by
// name. "Close Window" and the Edit items belong to the window whose bar they are in.
class MainMenuBar : public QObject
{
    Q_OBJECT
public:
    static MainMenuBar* instance();

    // What a window's "Close Window" does: the two editor windows close themselves, every other
    // window leaves the item unavailable.
    enum class CloseWindow { Unavailable, ClosesWindow };

    // A new menu bar for the window, holding the shared items and the window's own ones.
    QMenuBar* createMenuBar(QWidget* window, CloseWindow closeWindow);
    // Gives a main window its menu bar.
    QMenuBar* install(QMainWindow* window, CloseWindow closeWindow);

    // A shared item by its name: "About", "CheckUpdate", "Preferences", "FileQuit".
    QAction* item(const QString& name) const;

    // The Edit items act on the focused text field; these perform one on a widget.
    enum class EditCommand { Undo, Cut, Copy, Paste, Clear, SelectAll };
    static bool canPerform(QWidget* focus, EditCommand command);
    static void perform(QWidget* focus, EditCommand command);

private:
    MainMenuBar();
    QAction* makeShared(const QString& name, const QString& caption, const QString& shortcut);
    QHash<QString, QAction*> m_shared;
};
