/*
 * Runs ExifTool on one file and hands its JSON listing to IptcText, which plans from it how the
 * new text is written.
 */
#include "batch/IptcTextReading.h"

#include "platform/ToolRunner.h"

namespace IptcTextReading {

IptcText::FileText read(const QString& file)
{
    const ProcessResult run = ToolRunner::exifTool(
        {QStringLiteral("-j"), QStringLiteral("-a"), QStringLiteral("-G1"), QStringLiteral("-IPTC:All"),
         QStringLiteral("--"), file},
        ToolRunner::Manner::Yielding);
    // Output of a run that broke off may be cut short, so none of it is parsed.
    if (!run.started || run.crashed || run.killed || run.timedOut)
        return {};
    return IptcText::fromJson(run.standardOutput);
}

IptcText::Plan plan(const QString& file, const QList<IptcText::Written>& written)
{
    return IptcText::plan(IptcText::needsFileText(written) ? read(file) : IptcText::FileText{}, written);
}

} // namespace IptcTextReading
