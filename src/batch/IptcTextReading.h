#pragma once

#include "rules/IptcText.h"

#include <QString>

// The file's IPTC as the running ExifTool reads it, for IptcText::plan.
namespace IptcTextReading {

// Reads it with "-j -a -G1 -IPTC:All", serving the event loop meanwhile; nothing is read (`read`
// false) when ExifTool did not answer.
IptcText::FileText read(const QString& file);

// IptcText::plan for the file, read only when a value holds a character outside ASCII: a save
// that writes no IPTC, or only ASCII, costs no read.
IptcText::Plan plan(const QString& file, const QList<IptcText::Written>& written);

} // namespace IptcTextReading
