#pragma once

#include "platform/ProcessRunner.h"
#include "platform/ToolLocator.h"

#include <QStringList>

// The one door to ExifTool and MediaInfo: arguments in; output, exit status or a failure out.
// Callers never build a command line themselves. ExifTool commands go to a running ExifTool
// (ExifToolPool) when they can and to a one-shot process otherwise; callers see the same output,
// error output and exit status either way. MediaInfo has no such mode: one process per call.
namespace ToolRunner {

enum class Manner { Blocking, Yielding };

// A missing tool gives a result with started == false and the locator's message; the user is
// told once per run through ToolLocator::reportMissing.
// A stop token applies to Manner::Blocking only (a worker thread's run).
ProcessResult run(Tool tool, const QStringList& arguments, Manner manner,
                  OutputChannels channels = OutputChannels::Separate, const ProcessStop* stop = nullptr);

// For callers that must be able to stop the child (a window closing mid-read): always one-shot,
// so stopping it never costs a running ExifTool.
ProcessResult runWith(ProcessRunner& runner, Tool tool, const QStringList& arguments,
                      OutputChannels channels = OutputChannels::Separate);

inline ProcessResult exifTool(const QStringList& arguments, Manner manner = Manner::Yielding,
                              OutputChannels channels = OutputChannels::Separate)
{
    return run(Tool::ExifTool, arguments, manner, channels);
}

inline ProcessResult mediaInfo(const QStringList& arguments, Manner manner = Manner::Yielding,
                               OutputChannels channels = OutputChannels::Separate)
{
    return run(Tool::MediaInfo, arguments, manner, channels);
}

} // namespace ToolRunner
