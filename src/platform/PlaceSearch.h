#pragma once

#include "platform/PlaceCompletion.h"

#include <QList>
#include <QObject>
#include <QString>

// Resolves one completion to the places it stands for. The answer always comes later, as
// searchFinished on the main thread, never inside start(); a cancelled or destroyed search
// sends nothing.
class PlaceSearch : public QObject
{
    Q_OBJECT
public:
    explicit PlaceSearch(const PlaceCompletion& completion, QObject* parent = nullptr);

    void start();
    void cancel();
    bool isRunning() const { return m_running; }
    const PlaceCompletion& completion() const { return m_completion; }

signals:
    // No places and an error text when nothing could be found.
    void searchFinished(const QList<PlaceMapItem>& items, const QString& error);

private:
    void finish();

    PlaceCompletion m_completion;
    bool m_running = false;
};
