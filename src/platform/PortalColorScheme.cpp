/*
 * Keeps the desktop's colour scheme for the GUI thread and signals when it changes. The first
 * scheme() call there runs the query, stores the answer and subscribes to the portal's change
 * signal, through which settingChanged() updates the stored value. Calls from other threads run
 * the query each time and leave the stored answer alone.
 */
#include "platform/PortalColorScheme.h"

#include "platform/interfaceKit.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusVariant>
#include <QThread>

PortalColorScheme& PortalColorScheme::instance()
{
    static PortalColorScheme watcher;
    return watcher;
}

PortalColorScheme::PortalColorScheme() : m_query(&interfaceKit::portalColorScheme) {}

std::optional<uint> PortalColorScheme::scheme()
{
    // The kept answer belongs to the GUI thread; elsewhere the portal is asked directly.
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return m_query ? m_query() : std::nullopt;
    if (!m_asked) {
        // Kept apart from m_scheme so that an empty answer also counts as asked and the query is
        // not repeated.
        m_asked = true;
        m_scheme = m_query ? m_query() : std::nullopt;
        subscribe();
    }
    return m_scheme;
}

void PortalColorScheme::setQueryForTesting(Query query)
{
    m_query = std::move(query);
    m_asked = false;
    m_scheme.reset();
}

void PortalColorScheme::settingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value)
{
    if (nameSpace != QStringLiteral("org.freedesktop.appearance") || key != QStringLiteral("color-scheme"))
        return;
    bool ok = false;
    const uint scheme = value.variant().toUInt(&ok);
    if (ok) {
        // An empty m_scheme differs from every number, 0 included, so a first value is signalled
        // too.
        const bool changed = m_scheme != scheme;
        m_scheme = scheme;
        m_asked = true;
        if (changed)
            emit schemeChanged();
    }
}

void PortalColorScheme::subscribe()
{
    // Outlives setQueryForTesting(), so asking again does not connect the slot twice.
    if (m_subscribed)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    m_subscribed = bus.connect(QStringLiteral("org.freedesktop.portal.Desktop"),
                               QStringLiteral("/org/freedesktop/portal/desktop"),
                               QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"),
                               this, SLOT(settingChanged(QString, QString, QDBusVariant)));
}
