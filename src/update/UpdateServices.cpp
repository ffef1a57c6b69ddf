/*
 * Holds the single set of addresses and desktop calls that the update code reaches through
 * updateServices(). The defaults show real message boxes and use the system's file and link
 * handling; a caller may replace any member, and resetUpdateServices puts them all back.
 */
#include "update/UpdateServices.h"

#include "app/App.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>

namespace {

UpdateServices defaults()
{
    UpdateServices s;
    s.endpoints.probe = QStringLiteral("https://www.brenmoor.com/");
    s.endpoints.menuFeed = QStringLiteral("https://www.brenmoor.com/Quorvel.appcast");
    s.endpoints.startupFeed = QStringLiteral("https://updates.brenmoor.com/Quorvel.appcast");
    s.showMessage = [](const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok);
        // Without this the box guesses the format, and text that looks like HTML would be rendered
        // as markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
    s.showUpToDate = [](const QString& message, const QString& explanation) {
        QMessageBox box(QMessageBox::Information, QGuiApplication::applicationDisplayName(), message);
        box.setTextFormat(Qt::PlainText);
        box.setInformativeText(explanation);
        QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        QPushButton* history = box.addButton(QStringLiteral("Version History"), QMessageBox::ActionRole);
        box.setDefaultButton(ok);
        box.exec();
        // exec() returns an opaque value for custom buttons, so the choice is read from
        // clickedButton.
        return box.clickedButton() == history;
    };
    s.openInBrowser = [](const QUrl& address) { QDesktopServices::openUrl(address); };
    s.openWithSystem = [](const QString& file) { return QDesktopServices::openUrl(QUrl::fromLocalFile(file)); };
    s.quit = [] { App::requestQuit(); };
    return s;
}

} // namespace

UpdateServices& updateServices()
{
    static UpdateServices services = defaults();
    return services;
}

void resetUpdateServices()
{
    // Assigns in place, so references obtained earlier stay valid and see the defaults.
    updateServices() = defaults();
}
