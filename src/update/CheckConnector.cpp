/*
 * Fetches the update feed under a time and size limit, then acts on its content. send ends in
 * reportFailure or fills appcastContent and calls processAppCast, which stores the feed's values
 * in the shared module state and compares versions. A newer version opens the offer window;
 * otherwise only a check from the menu gets an answer. The object deletes itself, so callers must
 * not keep it.
 */
#include "update/CheckConnector.h"

#include "app/App.h"
#include "app/NamedPictures.h"
#include "update/AppCastFeed.h"
#include "update/PropsandMethods.h"
#include "update/UpdateNetwork.h"
#include "update/UpdateServices.h"
#include "update/UpdateVersion.h"
#include "update/WindowSparkleShowUpdate.h"

#include <QGuiApplication>
#include <QLabel>
#include <QNetworkReply>
#include <QPushButton>
#include <QTimer>

namespace PropsandMethods {

CheckConnector::CheckConnector(QObject* parent) : QObject(parent)
{
}

void CheckConnector::send(const QUrl& feed)
{
    if (!UpdateNetwork::isHttps(feed)) {
        // The failure is reported from the event loop, so send returns before any message appears,
        // as it does for a network answer.
        QTimer::singleShot(0, this, [this] {
            reportFailure(CheckFailure::NotSecure, fromMenu);
            deleteLater();
        });
        return;
    }
    QNetworkReply* reply = UpdateNetwork::get(feed);
    // As children of the connector, the reply and the timer cannot outlive it.
    reply->setParent(this);
    auto* limit = new QTimer(this);
    limit->setSingleShot(true);
    limit->setTimerType(Qt::PreciseTimer); // a coarse timer may end the wait up to 5% early
    // The flags are shared between the handlers because they outlive this function. They record
    // why a reply was aborted, which the reply's own error would not tell.
    auto timedOut = std::make_shared<bool>(false);
    auto tooLarge = std::make_shared<bool>(false);
    // The flag is set before abort, because abort makes the reply emit finished and that handler
    // reads the flag.
    connect(limit, &QTimer::timeout, reply, [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, tooLarge](qint64 received, qint64 total) {
        // The total comes from the server and is -1 when unknown, so the bytes received are
        // checked as well.
        if (received > kMostFeedBytes || total > kMostFeedBytes) {
            *tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, limit, timedOut, tooLarge] {
        limit->stop();
        // Both deletions wait for the event loop, so the reply and this object remain usable
        // through the rest of the handler.
        reply->deleteLater();
        deleteLater();
        const int status = UpdateNetwork::httpStatus(reply);
        // The order matters: an aborted reply also carries an error and may have no status, so the
        // two limits are tested before the network and feed failures. The address is checked again
        // at the end because redirects may have changed it.
        if (*timedOut)
            reportFailure(CheckFailure::NoAnswerInTime, fromMenu);
        else if (*tooLarge)
            reportFailure(CheckFailure::NotAFeed, fromMenu);
        else if (status == 0)
            reportFailure(CheckFailure::NoNetwork, fromMenu);
        else if (status != 200 || reply->error() != QNetworkReply::NoError || !UpdateNetwork::isHttps(reply->url()))
            reportFailure(CheckFailure::NotAFeed, fromMenu);
        else {
            appcastContent = QString::fromUtf8(reply->readAll());
            processAppCast();
        }
    });
    limit->start(kFeedLimitMs);
}

void CheckConnector::processAppCast()
{
    const AppCastFeed feed = AppCastFeed::parse(appcastContent);
    // These values go into shared state even when the check later stops for lack of a version or
    // an https address.
    releaseurl = feed.releaseurl.trimmed();
    updatefileurl = feed.file.trimmed();
    updatefilecheck = feed.chck.trimmed();
    skipupdateMax = feed.skipMaximum();

    const QString version = feed.version.trimmed();
    if (version.isEmpty()) {
        reportFailure(CheckFailure::NoVersion, fromMenu);
        return;
    }
    getAppIcon();

    const QString name = QGuiApplication::applicationDisplayName();
    const QString ours = App::versionText();
    if (UpdateVersion::compare(version, ours) > 0) {
        // An offer whose notes or file lie elsewhere than https is not followed at all.
        if (!UpdateNetwork::isHttps(releaseurl) || !UpdateNetwork::isHttps(updatefileurl)) {
            reportFailure(CheckFailure::NotSecure, fromMenu);
            return;
        }
        WindowSparkleShowUpdate* window = WindowSparkleShowUpdate::instance();
        // With a limit of 1 the skip button shows at counts 0 and 1 and is hidden from 2 on.
        window->ButtonSkipUpdate()->setVisible(skipupdateCounter <= skipupdateMax);
        window->loadReleaseNotes(QUrl(releaseurl), fromMenu);
        window->LabelStatus()->setText(QStringLiteral("A new version of ") + name + QStringLiteral(" is available!"));
        window->LabelStatus1()->setText(name + QLatin1Char(' ') + feed.version
                                        + QStringLiteral(" is now available--you have version ") + ours
                                        + QStringLiteral(". Would you like to download it now?"));
        return;
    }
    if (!fromMenu)
        return;
    const bool history = updateServices().showUpToDate(
        QStringLiteral("You're up-to-date!"),
        name + QLatin1Char(' ') + ours + QStringLiteral(" is currently the newest version available."));
    if (history && UpdateNetwork::isHttps(releaseurl))
        updateServices().openInBrowser(QUrl(releaseurl));
}

void CheckConnector::getAppIcon()
{
    const QPixmap picture = NamedPictures::Quorvel256();
    // A missing picture gives a null image. Otherwise the longer side becomes 128 pixels and the
    // proportions stay.
    SparkleApplicationIcon = picture.isNull()
                                 ? QImage()
                                 : picture.toImage().scaled(128, 128, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    SparkleApplicationIcon.setDevicePixelRatio(1.0);
}

} // namespace PropsandMethods
