#include "app/App.h"

#include "app/AppHooks.h"
#include "app/LaunchHandOver.h"
#include "app/GlobalMethodes.h"
#include "app/MainMenuBar.h"
#include "app/OpenDocumentRules.h"
#include "app/Preferences.h"
#include "app/PreferencesSaveNotice.h"
#include "app/WindowAbout.h"
#include "app/WindowPreferences.h"
#include "platform/EventLoopYield.h"

#include <QAction>
#include <QDialog>
#include <QWidget>

namespace {
bool quitting = false;
bool pending = false;
}

App::App(int& argc, char** argv) : QApplication(argc, argv)
{
    applyIdentity();
    // Whatever ends the run, the settings outlive it; the ordinary quit has written them already.
    connect(this, &QCoreApplication::aboutToQuit, this, [] {
        if (WindowPreferences::existing() && !quitting)
            PreferencesSaveNotice::save(PreferencesSaveNotice::Moment::Quit, nullptr);
    });
}

App* App::instance()
{
    return qobject_cast<App*>(QCoreApplication::instance());
}

QString App::versionText()
{
    return QStringLiteral("1.1.2");
}

QString App::executableFile()
{
    return QCoreApplication::applicationFilePath();
}

void App::DoEvents(int milliseconds)
{
    EventLoopYield::yieldFor(milliseconds);
}

void App::applyIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationVersion(versionText());
    QCoreApplication::setOrganizationName(QStringLiteral("Brenmoor"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("brenmoor.com"));
    // No display name of our own: the desktop would append it to every window title
    // ("Preferences — Quorvel"), and each window's title is exactly its own.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.brenmoor.quorvel"));
}

void App::Event_Open()
{
}

void App::Event_OpenDocument(const QString& item)
{
    if (OpenDocumentRules::kindOf(item) == OpenDocumentRules::Kind::Missing)
        return;
    GlobalMethodes::globalfolderItem.append(OpenDocumentRules::itemsToQueue(item));
    LaunchHandOver::arm();
}

void App::installMenuHandlers()
{
    MainMenuBar* bar = MainMenuBar::instance();
    connect(bar->item(QStringLiteral("Preferences")), &QAction::triggered, this, &App::_Preferences_Action);
    connect(bar->item(QStringLiteral("About")), &QAction::triggered, this, &App::_About_Action);
    connect(bar->item(QStringLiteral("CheckUpdate")), &QAction::triggered, this, &App::_CheckUpdate_Action);
    connect(bar->item(QStringLiteral("FileQuit")), &QAction::triggered, this, [] { App::requestQuit(); });
}

bool App::_Preferences_Action()
{
    WindowPreferences* w = WindowPreferences::instance();
    w->show();
    w->raise();
    w->activateWindow();
    return true;
}

bool App::_About_Action()
{
    WindowAbout* w = WindowAbout::instance();
    w->show();
    w->raise();
    w->activateWindow();
    return true;
}

bool App::_CheckUpdate_Action()
{
    if (const auto& check = AppHooks::current().checkForUpdates)
        check();
    return true;
}

void App::requestQuit()
{
    if (quitting)
        return;
    const AppHooks& hooks = AppHooks::current();
    if (hooks.batchRunning && hooks.batchRunning()) {
        // Closing the windows now would be refused by the batch's sheet, and the quit lost.
        pending = true;
        if (auto* question = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            question && (!hooks.progressSheet || question != hooks.progressSheet()))
            question->reject();
        return;
    }
    pending = false;
    quitting = true;
    QApplication::closeAllWindows();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (w->isVisible() && w->isWindow() && w->windowType() != Qt::Desktop && w != WindowPreferences::existing()
            && !w->testAttribute(Qt::WA_DontShowOnScreen) && w->windowType() != Qt::Popup
            && w->windowType() != Qt::ToolTip) {
            // A window refused (an editor with unsaved changes that the user kept).
            quitting = false;
            return;
        }
    }
    if (WindowPreferences* prefs = WindowPreferences::existing()) {
        prefs->close();
        // One write: a second one on a full disk could only fail, and must not be tried. A
        // failure is told once, and the quit goes on.
        PreferencesSaveNotice::save(PreferencesSaveNotice::Moment::Quit, nullptr);
    }
    QCoreApplication::exit(0);
}

bool App::isQuitting()
{
    return quitting;
}

bool App::quitPending()
{
    return pending;
}
