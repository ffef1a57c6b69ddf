#pragma once

#include "platform/ProcessRunner.h"
#include "rules/ExifToolOutcome.h"

// What a writing ExifTool run came to, as the process runner hands it over: its report
// (ExifToolOutcome::classify), and a failure whatever it printed when it did not start, crashed,
// was killed or ran out of time.
namespace ExifToolRun {

ExifToolOutcome outcomeOf(const ProcessResult& result);

} // namespace ExifToolRun
