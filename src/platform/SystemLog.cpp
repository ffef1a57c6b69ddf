/*
 * Passes lines to syslog as UTF-8 at notice level, opening the log once on first use.
 */
#include "platform/SystemLog.h"

#include <syslog.h>

namespace SystemLog {

void write(const QString& line)
{
    static const bool opened = [] {
        openlog("quorvel", LOG_PID, LOG_USER);
        return true;
    }();
    Q_UNUSED(opened);
    // The fixed format keeps percent signs in the line from being read as conversions.
    syslog(LOG_NOTICE, "%s", line.toUtf8().constData());
}

} // namespace SystemLog
