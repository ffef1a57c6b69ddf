#pragma once

#include <QStringList>

#include <functional>

// Documents opened from the system wait in GlobalMethodes::globalfolderItem until the launch
// timer fires, so that everything opened at once goes out as one list.
namespace LaunchHandOver {

constexpr int PeriodMs = 1000;

// Arms the main window's launch timer for one shot (restarting its countdown); without a main
// window hook, a timer of the core's own.
void arm();
bool isArmed(); // the core's own timer only

// The launch timer's action: takes the waiting documents out of the list (it is empty
// afterwards, so documents arriving during the batch wait for the next firing) and hands them
// to the batch when there are any.
void fire();
QStringList take();

// Where fire() hands the list instead of AppHooks' initiateBatch (the batch); for tests, and
// nullptr puts the batch back.
void setBatchSink(std::function<void(const QStringList&)> sink);

} // namespace LaunchHandOver
