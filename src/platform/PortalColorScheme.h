#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QDBusVariant;

// The desktop portal's colour scheme, asked once and then kept up to date by the portal's
// change signal. Windows ask for it while they paint, so the blocking query (which may wait
// for a portal that is still starting) must not run more than once.
class PortalColorScheme : public QObject
{
    Q_OBJECT
public:
    using Query = std::function<std::optional<uint>()>;

    static PortalColorScheme& instance();

    // 1 prefer dark, 2 prefer light, 0 no preference; none when no portal answered.
    std::optional<uint> scheme();

    // For tests: the query that stands in for the portal, and forgetting the kept answer.
    void setQueryForTesting(Query query);

Q_SIGNALS:
    // The desktop switched between dark and light (or dropped its preference).
    void schemeChanged();

public Q_SLOTS:
    void settingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    PortalColorScheme();
    void subscribe();

    Query m_query;
    bool m_asked = false;
    bool m_subscribed = false;
    std::optional<uint> m_scheme;
};
