/*
 * Judges a run first by how the process ended and only then by what it printed.
 */
#include "batch/ExifToolRun.h"

namespace ExifToolRun {

ExifToolOutcome outcomeOf(const ProcessResult& result)
{
    if (!result.started) {
        ExifToolOutcome outcome;
        outcome.failed = true;
        outcome.message = result.errorText.isEmpty() ? QStringLiteral("ExifTool could not be run.") : result.errorText;
        return outcome;
    }
    if (result.crashed || result.killed || result.timedOut) {
        // There is no exit code to go by here, so -1 counts as a failing one. The output is still
        // read, because an error ExifTool printed before it stopped says more than the general
        // sentence below.
        ExifToolOutcome outcome = ExifToolOutcome::classify(-1, result.outputText(), result.errorOutputText());
        outcome.failed = true;
        if (outcome.message.isEmpty() || outcome.message.startsWith(QLatin1String("ExifTool ended")))
            outcome.message = QStringLiteral("ExifTool stopped before it finished.");
        return outcome;
    }
    return ExifToolOutcome::classify(result.exitCode, result.outputText(), result.errorOutputText());
}

} // namespace ExifToolRun
