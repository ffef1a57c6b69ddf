#include "batch/IptcTextReading.h"

#include "platform/ToolRunner.h"

namespace IptcTextReading {

IptcText::FileText read(const QString& file)
{
    const ProcessResult run = ToolRunner::exifTool(
        {QStringLiteral("-j"), QStringLiteral("-a"), QStringLiteral("-G1"), QStringLiteral("-IPTC:All"),
         QStringLiteral("--"), file},
        ToolRunner::Manner::Yielding);
    if (!run.started || run.crashed || run.killed || run.timedOut)
        return {};
    return IptcText::fromJson(run.standardOutput);
}

} // namespace IptcTextReading
