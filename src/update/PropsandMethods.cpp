/*
 * Starts update checks, words their failures and resets the state they share. CheckThread and
 * CheckConnector both report through reportFailure, so the rule about who hears of a failure is
 * kept in one place.
 */
#include "update/PropsandMethods.h"

#include "update/CheckThread.h"
#include "update/UpdateNetwork.h"
#include "update/UpdateServices.h"

#include <QNetworkAccessManager>

namespace PropsandMethods {

QString failureText(CheckFailure failure)
{
    QString reason;
    switch (failure) {
    case CheckFailure::NoNetwork:
        reason = QStringLiteral("The update server could not be reached. Please check the network connection.");
        break;
    case CheckFailure::NoAnswerInTime:
        reason = QStringLiteral("The update server did not answer in time. Please try again later.");
        break;
    case CheckFailure::NotAFeed:
        reason = QStringLiteral("The update server did not send the update information.");
        break;
    case CheckFailure::NoVersion:
        reason = QStringLiteral("Please contact the developer. Thank you.");
        break;
    case CheckFailure::NotSecure:
        reason = QStringLiteral("The update information names an address that is not secure (https).");
        break;
    }
    return QStringLiteral("An error occurred\n\nAn error occurred while checking for updates.\n") + reason;
}

void reportFailure(CheckFailure failure, bool fromMenu)
{
    // A failed check that did not come from the menu ends without a message.
    if (fromMenu)
        updateServices().showMessage(failureText(failure));
}

void startCheck(bool fromMenu, const QString& feedAddress)
{
    // This shared flag holds the origin of the latest check only; each check carries its own copy,
    // so overlapping checks do not mix up their messages.
    SilentCheck = fromMenu;
    // A check lives no longer than the connection it asks over.
    auto* thread = new CheckThread(UpdateNetwork::manager());
    // Both fields must be set before start, which tests the address at once.
    thread->url = feedAddress;
    thread->fromMenu = fromMenu;
    thread->start();
}

void resetModuleState()
{
    SilentCheck = false;
    releaseurl.clear();
    updatefileurl.clear();
    updatefilecheck.clear();
    skipupdateCounter = 0;
    // The limit goes back to 1, not 0, so the skip button would still show at counts 0 and 1.
    skipupdateMax = 1;
    SparkleApplicationIcon = QImage();
}

} // namespace PropsandMethods
