#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <functional>

// The addresses the update check asks; all of them on the maker's hosts and all https.
struct UpdateEndpoints
{
    QString probe;        // asked for its headers only: does the network answer at all?
    QString menuFeed;     // "Check for Updates.."
    QString startupFeed;  // the check when the main window opens
};

// What the update checker asks of the desktop, as replaceable calls, and where it looks.
// Tests point the addresses at a loopback server, trust its certificate authority and record
// the dialogs, the opened file and the quit instead of carrying them out.
struct UpdateServices
{
    UpdateEndpoints endpoints;
    // Certificate authorities trusted in addition to the system's; empty outside tests.
    QList<QSslCertificate> extraCaCertificates;

    std::function<void(const QString& text)> showMessage;  // modal message box
    // The "You're up-to-date!" dialog; true when the user chose "Version History".
    std::function<bool(const QString& message, const QString& explanation)> showUpToDate;
    std::function<void(const QUrl& address)> openInBrowser;
    std::function<bool(const QString& file)> openWithSystem; // false when nothing could open it
    std::function<void()> quit;                             // the application's normal quit
    int launchPauseMs = 2000; // between handing the update to the system and quitting
};

UpdateServices& updateServices();
void resetUpdateServices();
