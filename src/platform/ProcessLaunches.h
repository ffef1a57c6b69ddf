#pragma once

#include <QString>

// How many child processes the program has started, by program and by way: one process per
// command (ProcessRunner) or a kept one (ChildSpawner). Tests and benchmarks read it; the
// counting costs a lock per start.
namespace ProcessLaunches {

enum class Way { OneShot, Kept };

void note(Way way, const QString& program);
// Starts of programs with this file name ("exiftool"), since the program began or reset().
int count(Way way, const QString& programName);
void reset();

} // namespace ProcessLaunches
