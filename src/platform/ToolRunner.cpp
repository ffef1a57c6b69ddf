/*
 * Turns a tool and its arguments into a process request and runs it: through the ExifTool pool, as
 * a blocking process or as a yielding one. Both entry points look the tool up first, so a missing
 * one is reported and returned as a result before anything is started.
 */
#include "platform/ToolRunner.h"

#include "platform/ExifToolPool.h"

namespace {

bool resolve(Tool tool, ProcessRequest& request, ProcessResult& missing, const QStringList& arguments,
             OutputChannels channels)
{
    request.program = ToolLocator::path(tool);
    request.arguments = arguments;
    request.channels = channels;
    if (request.program.isEmpty()) {
        missing.started = false;
        missing.errorText = ToolLocator::missingMessage(tool);
        ToolLocator::reportMissing(tool);
        return false;
    }
    return true;
}

} // namespace

namespace ToolRunner {

ProcessResult run(Tool tool, const QStringList& arguments, Manner manner, OutputChannels channels,
                  const ProcessStop* stop)
{
    ProcessRequest request;
    ProcessResult missing;
    if (!resolve(tool, request, missing, arguments, channels))
        return missing;
    if (tool == Tool::ExifTool) {
        // An empty optional means the pool gave no result; the command then goes on to a one-shot
        // process below.
        if (std::optional<ProcessResult> kept = ExifToolPool::run(request.program, arguments, manner, channels, stop))
            return *kept;
    }
    if (manner == Manner::Blocking)
        return ProcessRunner::runBlocking(request, stop);
    // The runner is local to the call, so callers who need a handle on the child use runWith.
    ProcessRunner runner;
    return runner.runYielding(request);
}

ProcessResult runWith(ProcessRunner& runner, Tool tool, const QStringList& arguments, OutputChannels channels)
{
    ProcessRequest request;
    ProcessResult missing;
    if (!resolve(tool, request, missing, arguments, channels))
        return missing;
    return runner.runYielding(request);
}

} // namespace ToolRunner
