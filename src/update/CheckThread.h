#pragma once

#include <QObject>
#include <QString>

namespace PropsandMethods {

// One update check: asks the probe address for its headers (one second at most), reads the skip
// count on a worker thread, then hands the feed request to a CheckConnector and ends. It deletes
// itself when done; nothing waits for it.
class CheckThread : public QObject
{
    Q_OBJECT
public:
    explicit CheckThread(QObject* parent = nullptr);

    QString url;           // the feed to ask, set before start()
    bool fromMenu = false; // the check's own origin, kept for its messages

    void start();
    // The stored skip count (SkipCounter::read); runs on the worker.
    static int loadSparkle();

    static constexpr int kProbeLimitMs = 1000;

private:
    void probeAnswered(bool headers);
    void counterRead(int count);
    void finish();
};

} // namespace PropsandMethods
