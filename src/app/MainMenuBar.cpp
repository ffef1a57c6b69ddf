/*
 * Builds a menu bar for each window from two kinds of actions: a few shared ones, created once
 * with the singleton and looked up by name, and the window's own Close and Edit items. The Edit
 * items are made from a table and hold no link to a field. When one is triggered, or the Edit menu
 * opens, the focused widget is looked up and passed to perform() or canPerform(). Both first
 * reduce it to the text field really being edited, so they agree on the target.
 */
#include "app/MainMenuBar.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// One row of the Edit menu. The caption "-" marks a separator, whose command is a filler that is
// not used.
struct EditItem
{
    const char* name;
    const char* caption;
    const char* shortcut; // empty: none
    MainMenuBar::EditCommand command;
};

const EditItem EditItems[] = {
    {"EditUndo", "&Undo", "Ctrl+Z", MainMenuBar::EditCommand::Undo},
    {"EditSeparator1", "-", "", MainMenuBar::EditCommand::Undo},
    {"EditCut", "Cu&t", "Ctrl+X", MainMenuBar::EditCommand::Cut},
    {"EditCopy", "&Copy", "Ctrl+C", MainMenuBar::EditCommand::Copy},
    {"EditPaste", "&Paste", "Ctrl+V", MainMenuBar::EditCommand::Paste},
    {"EditClear", "&Delete", "", MainMenuBar::EditCommand::Clear},
    {"EditSeparator2", "-", "", MainMenuBar::EditCommand::Undo},
    {"EditSelectAll", "Select &All", "Ctrl+A", MainMenuBar::EditCommand::SelectAll},
};

// The line edit inside a spin box or an editable combo box is the field being edited.
QWidget* textTarget(QWidget* w)
{
    if (!w)
        return nullptr;
    // A combo box with fixed choices has no line edit, so it counts as no text field.
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->isEditable() ? combo->lineEdit() : nullptr;
    // The spin box's own accessor for its line edit is protected, so the field is looked up as a
    // child.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
        return spin->findChild<QLineEdit*>();
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
        return w;
    return nullptr;
}

// The parent owns the separator, so it goes away with the menu it was made for.
QAction* separator(QObject* parent, const QString& name)
{
    auto* a = new QAction(parent);
    a->setSeparator(true);
    a->setObjectName(name);
    return a;
}

} // namespace

// Created on the first call and never deleted, so the shared actions outlive every window that
// shows them.
MainMenuBar* MainMenuBar::instance()
{
    static MainMenuBar* bar = new MainMenuBar();
    return bar;
}

MainMenuBar::MainMenuBar()
{
    setObjectName(QStringLiteral("MainMenuBar"));
    makeShared(QStringLiteral("About"), QStringLiteral("About Quorvel"), QString());
    makeShared(QStringLiteral("CheckUpdate"), QStringLiteral("Check for Updates.."), QString());
    makeShared(QStringLiteral("Preferences"), QStringLiteral("Preferences"), QStringLiteral("Ctrl+,"));
    makeShared(QStringLiteral("FileQuit"), QStringLiteral("&Quit"), QStringLiteral("Ctrl+Q"));
    // The lookups rely on the makeShared() calls above: a name not yet inserted would give a null
    // pointer here. The roles tell Qt which items belong in the application menu where a native
    // menu bar is used.
    m_shared.value(QStringLiteral("Preferences"))->setMenuRole(QAction::PreferencesRole);
    m_shared.value(QStringLiteral("About"))->setMenuRole(QAction::AboutRole);
    m_shared.value(QStringLiteral("FileQuit"))->setMenuRole(QAction::QuitRole);
}

// The name serves as object name and as lookup key, so it must be unique: a second action under
// the same name would take over the entry while the first stayed alive as a child of this object.
QAction* MainMenuBar::makeShared(const QString& name, const QString& caption, const QString& shortcut)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(QKeySequence(shortcut));
    // The application's own items answer in every window, menu bar or not (Preferences, About,
    // an information window), as an application menu does.
    a->setShortcutContext(Qt::ApplicationShortcut);
    m_shared.insert(name, a);
    return a;
}

QAction* MainMenuBar::item(const QString& name) const
{
    // An unknown name gives a null pointer.
    return m_shared.value(name);
}

QMenuBar* MainMenuBar::createMenuBar(QWidget* window, CloseWindow closeWindow)
{
    auto* bar = new QMenuBar(window);
    bar->setObjectName(QStringLiteral("MainMenuBar"));
    // Keeps the bar inside the window, even on a desktop that would show it elsewhere.
    bar->setNativeMenuBar(false);

    QMenu* app = bar->addMenu(QStringLiteral("&Quorvel"));
    app->setObjectName(QStringLiteral("ApplicationMenu"));
    // Adding an action to a menu does not pass on its ownership. The shared items therefore
    // survive when this window and its bar are destroyed, and other bars go on showing them.
    app->addAction(item(QStringLiteral("About")));
    app->addAction(separator(app, QStringLiteral("UntitledSeparator0")));
    app->addAction(item(QStringLiteral("CheckUpdate")));
    app->addAction(separator(app, QStringLiteral("UntitledSeparator")));
    app->addAction(item(QStringLiteral("Preferences")));
    app->addAction(separator(app, QStringLiteral("ApplicationSeparatorQuit")));
    app->addAction(item(QStringLiteral("FileQuit")));

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    auto* close = file->addAction(QStringLiteral("Close Window"));
    close->setObjectName(QStringLiteral("FileCloseWindow"));
    close->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    // Limits Ctrl+W to the window that holds this bar; with the application-wide context of the
    // shared items, the bars of several windows would compete for the key.
    close->setShortcutContext(Qt::WindowShortcut);
    close->setEnabled(closeWindow == CloseWindow::ClosesWindow);
    if (closeWindow == CloseWindow::ClosesWindow) {
        QPointer<QWidget> target = window;
        // The window is the context object, so the connection ends when the window is destroyed.
        connect(close, &QAction::triggered, window, [target] {
            if (target)
                target->close();
        });
    }

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    // Pairs each action with its command for the two menu handlers below, which keep their own
    // copies because this list ends with the function.
    QList<QPair<QAction*, EditCommand>> commands;
    for (const EditItem& e : EditItems) {
        const QString name = QString::fromLatin1(e.name);
        if (QLatin1String(e.caption) == QLatin1String("-")) {
            edit->addAction(separator(edit, name));
            continue;
        }
        auto* a = edit->addAction(QString::fromLatin1(e.caption));
        a->setObjectName(name);
        // An empty text starts with its terminating zero, so "Delete" gets no shortcut and the
        // Delete key stays with the field.
        if (*e.shortcut)
            a->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
        a->setShortcutContext(Qt::WindowShortcut);
        const EditCommand command = e.command;
        // The focus is read when the item fires, not when the menu is built, so one action serves
        // whichever field is in use.
        connect(a, &QAction::triggered, a, [command] { perform(QApplication::focusWidget(), command); });
        commands.append({a, command});
    }
    // Auto-enabled: an item is available when the focused control can take it.
    connect(edit, &QMenu::aboutToShow, edit, [commands] {
        for (const auto& [action, command] : commands)
            action->setEnabled(canPerform(QApplication::focusWidget(), command));
    });
    // The availability found at one opening holds only for the focus and selection of that moment,
    // so it is not carried past the closing.
    connect(edit, &QMenu::aboutToHide, edit, [commands] {
        // Leave the shortcuts to the fields themselves once the menu is closed.
        for (const auto& [action, command] : commands)
            action->setEnabled(true);
    });

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    return bar;
}

QMenuBar* MainMenuBar::install(QMainWindow* window, CloseWindow closeWindow)
{
    QMenuBar* bar = createMenuBar(window, closeWindow);
    // The main window takes ownership of the bar.
    window->setMenuBar(bar);
    return bar;
}

bool MainMenuBar::canPerform(QWidget* focus, EditCommand command)
{
    QWidget* w = textTarget(focus);
    if (!w)
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        const bool editable = !line->isReadOnly();
        // A field that hides what is typed must not give its text to the clipboard. With "abc"
        // selected in a password field, Cut and Copy are unavailable while Clear remains
        // available.
        const bool secret = line->echoMode() != QLineEdit::Normal;
        switch (command) {
        case EditCommand::Undo: return editable && line->isUndoAvailable();
        case EditCommand::Cut: return editable && !secret && line->hasSelectedText();
        case EditCommand::Copy: return !secret && line->hasSelectedText();
        // Only text counts: a clipboard holding just an image leaves Paste unavailable.
        case EditCommand::Paste: return editable && !QApplication::clipboard()->text().isEmpty();
        case EditCommand::Clear: return editable && line->hasSelectedText();
        case EditCommand::SelectAll: return !line->text().isEmpty();
        }
    }
    // Only a QTextEdit or a QPlainTextEdit gets this far, since textTarget() lets three classes
    // through and the line edit branch has returned for each command. The static_casts rely on
    // this, so a further class in textTarget() needs its own branch before this line.
    const bool readOnly = qobject_cast<QTextEdit*>(w) ? static_cast<QTextEdit*>(w)->isReadOnly()
                                                      : static_cast<QPlainTextEdit*>(w)->isReadOnly();
    const bool selection = qobject_cast<QTextEdit*>(w) ? static_cast<QTextEdit*>(w)->textCursor().hasSelection()
                                                       : static_cast<QPlainTextEdit*>(w)->textCursor().hasSelection();
    const bool undo = qobject_cast<QTextEdit*>(w) ? static_cast<QTextEdit*>(w)->document()->isUndoAvailable()
                                                  : static_cast<QPlainTextEdit*>(w)->document()->isUndoAvailable();
    switch (command) {
    case EditCommand::Undo: return !readOnly && undo;
    case EditCommand::Cut: return !readOnly && selection;
    case EditCommand::Copy: return selection;
    case EditCommand::Paste: return !readOnly && !QApplication::clipboard()->text().isEmpty();
    case EditCommand::Clear: return !readOnly && selection;
    // Available even when the text is empty, unlike in a line edit.
    case EditCommand::SelectAll: return true;
    }
    return false;
}

// Works on the same target that canPerform() judges, so a spin box or an editable combo box is
// changed through its inner field. A focus without a text field is ignored.
void MainMenuBar::perform(QWidget* focus, EditCommand command)
{
    QWidget* w = textTarget(focus);
    if (!w)
        return;
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        switch (command) {
        case EditCommand::Undo: line->undo(); break;
        case EditCommand::Cut: line->cut(); break;
        case EditCommand::Copy: line->copy(); break;
        case EditCommand::Paste: line->paste(); break;
        case EditCommand::Clear: line->del(); break;
        case EditCommand::SelectAll: line->selectAll(); break;
        }
        return;
    }
    // The two multi-line editors share method names but no base class that declares them, so a
    // generic lambda is compiled once for each.
    auto run = [command](auto* edit) {
        switch (command) {
        case EditCommand::Undo: edit->undo(); break;
        case EditCommand::Cut: edit->cut(); break;
        case EditCommand::Copy: edit->copy(); break;
        case EditCommand::Paste: edit->paste(); break;
        case EditCommand::Clear:
            // Changes made through a text cursor bypass the widget's read-only setting, so it has
            // to be checked here.
            if (!edit->isReadOnly()) {
                // textCursor() returns a copy. The removal reaches the document at once, but the
                // widget's own cursor is only set by handing the copy back.
                QTextCursor c = edit->textCursor();
                c.removeSelectedText();
                edit->setTextCursor(c);
            }
            break;
        case EditCommand::SelectAll: edit->selectAll(); break;
        }
    };
    if (auto* text = qobject_cast<QTextEdit*>(w))
        run(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        run(plain);
}
