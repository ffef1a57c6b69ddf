#pragma once

#include <QString>

// Lines for the system log (syslog; the journal picks them up).
namespace SystemLog {
void write(const QString& line);
}
