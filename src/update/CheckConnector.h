#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

namespace PropsandMethods {

// The feed request of one check and what follows its answer: only a 200 answer over https is
// read as a feed, and then either the offer window opens or, for a check from the menu, the user
// hears that the application is up to date. Deletes itself once the answer is handled.
class CheckConnector : public QObject
{
    Q_OBJECT
public:
    explicit CheckConnector(QObject* parent = nullptr);

    QString appcastContent; // the feed text as received
    bool fromMenu = false;

    void send(const QUrl& feed);
    // Reads appcastContent, stores the feed's values, compares and offers or reports.
    void processAppCast();
    // The application's 128-pixel icon into SparkleApplicationIcon.
    static void getAppIcon();

    static constexpr int kFeedLimitMs = 5000;
    static constexpr qint64 kMostFeedBytes = 1024 * 1024;
};

} // namespace PropsandMethods
