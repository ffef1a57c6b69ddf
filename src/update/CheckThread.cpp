/*
 * Runs the steps before a feed request, each started by the end of the one before: start sends the
 * probe, probeAnswered starts the counter read, and counterRead creates the CheckConnector. Every
 * path ends in finish. Nothing here blocks the caller.
 */
#include "update/CheckThread.h"

#include "update/CheckConnector.h"
#include "update/PropsandMethods.h"
#include "update/SkipCounter.h"
#include "update/UpdateNetwork.h"
#include "update/UpdateServices.h"

#include <QFutureWatcher>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QtConcurrent>

namespace PropsandMethods {

CheckThread::CheckThread(QObject* parent) : QObject(parent)
{
}

void CheckThread::start()
{
    const QString probe = updateServices().endpoints.probe;
    if (!UpdateNetwork::isHttps(probe) || !UpdateNetwork::isHttps(url)) {
        // Answered from the event loop like every other outcome, so the caller returns first.
        QTimer::singleShot(0, this, [this] {
            reportFailure(CheckFailure::NotSecure, fromMenu);
            finish();
        });
        return;
    }
    // Any answer with a status means the network works; the probe follows no redirect.
    QNetworkRequest request = UpdateNetwork::request(QUrl(probe));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = UpdateNetwork::manager()->head(request);
    // The reply belongs to this object, so it goes away with the check if its own deletion has not
    // run yet.
    reply->setParent(this);
    auto* limit = new QTimer(this);
    limit->setSingleShot(true);
    limit->setTimerType(Qt::PreciseTimer); // a coarse timer may end the wait up to 5% early
    // Aborting also emits finished, so a timeout takes the same path as an answer; without a
    // status it is reported as no network.
    connect(limit, &QTimer::timeout, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::finished, this, [this, reply, limit] {
        limit->stop();
        const bool headers = UpdateNetwork::httpStatus(reply) > 0;
        reply->deleteLater();
        probeAnswered(headers);
    });
    limit->start(kProbeLimitMs);
}

int CheckThread::loadSparkle()
{
    return SkipCounter::read();
}

void CheckThread::probeAnswered(bool headers)
{
    if (!headers) {
        reportFailure(CheckFailure::NoNetwork, fromMenu);
        finish();
        return;
    }
    auto* watcher = new QFutureWatcher<int>(this);
    // The signal is connected before the future is set, so even a read that ends at once is
    // noticed.
    connect(watcher, &QFutureWatcher<int>::finished, this, [this, watcher] { counterRead(watcher->result()); });
    watcher->setFuture(QtConcurrent::run(&CheckThread::loadSparkle));
}

void CheckThread::counterRead(int count)
{
    // The count is stored here rather than on the worker, and before the connector exists, because
    // processAppCast compares it with the feed's limit.
    skipupdateCounter = count;
    // The connector gets this object's parent, not this object, because finish deletes the check
    // while the feed request is still running.
    auto* connector = new CheckConnector(parent());
    connector->fromMenu = fromMenu;
    connector->send(QUrl(url));
    finish();
}

void CheckThread::finish()
{
    deleteLater();
}

} // namespace PropsandMethods
