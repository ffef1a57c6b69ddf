#include "platform/PlaceSearch.h"

#include <QMetaObject>

PlaceSearch::PlaceSearch(const PlaceCompletion& completion, QObject* parent)
    : QObject(parent)
    , m_completion(completion)
{
}

void PlaceSearch::start()
{
    if (m_running)
        return;
    m_running = true;
    // Both sources already know where their completions lie; the answer still goes through the
    // event loop, as a search that has to ask somebody would.
    QMetaObject::invokeMethod(this, &PlaceSearch::finish, Qt::QueuedConnection);
}

void PlaceSearch::cancel()
{
    m_running = false;
}

void PlaceSearch::finish()
{
    if (!m_running)
        return;
    m_running = false;
    if (m_completion.title.isEmpty()) {
        emit searchFinished({}, QStringLiteral("No place"));
        return;
    }
    emit searchFinished({PlaceMapItem{m_completion.title, m_completion.coordinate}}, QString());
}
