#pragma once

// What the benchmarks share besides their anchors (ShellBaseline.h): the middle of a set of
// timings, and a private home for a run of the whole app.

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>

namespace BenchSupport {

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n == 0 ? 0 : (n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2);
}

// HOME and the XDG folders inside `home`: no user preferences, no other running Quorvel.
inline void usePrivateHome(const QTemporaryDir& home)
{
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, (home.path() + u'/' + QString::fromLatin1(name)).toLocal8Bit());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        QDir().mkpath(qEnvironmentVariable(name));
    QFile::setPermissions(qEnvironmentVariable("XDG_RUNTIME_DIR"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace BenchSupport
