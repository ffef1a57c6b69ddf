/*
 * Reads one file's metadata into a Result: ListingReader delivers the rows, markRows sets what the
 * catalogue says about them, and ListItemsReading then works on the marked rows. A stop is looked
 * for after the listing and again at the end, and a stopped read hands out no rows.
 */
#include "editor/EditorReading.h"

#include "editor/CatalogueMarks.h"
#include "editor/ListItemsReading.h"
#include "info/ListingReader.h"
#include "platform/ProcessStop.h"
#include "rules/TagNameRule.h"
#include "rules/tag_catalogue/TagCatalogue.h"

namespace EditorReading {

void markRows(NodeList& nodes, qsizetype exifToolRows, qint64 browserIndex, const EditorPolicy& policy)
{
    const TagCatalogue& catalogue = TagCatalogue::shared();
    // Rows past exifToolRows stay as they came. With 50 rows and a count of 40, indexes 0 to 39
    // are marked; a count above the list's size is cut to it.
    const qsizetype end = qMin(exifToolRows, nodes.size());
    for (qsizetype i = 0; i < end; ++i) {
        ExifDataNodes& row = *nodes.at(i);
        if (row.isTitle) {
            if (policy.headingIndex == EditorPolicy::HeadingIndex::BrowserPosition)
                row.FotoNummer = browserIndex;
            continue;
        }
        CatalogueMarks::markRow(catalogue, row);
        // A tag ExifTool would not read as exactly this one (a PNG text chunk named "all-x" is
        // every tag with language x) cannot be edited, whatever the catalogue says.
        if (row.Writable && !TagNameRule::nameProblem(row.Group, row.Data).isEmpty()) {
            row.Writable = false;
            // The values go together with Writable, so the row does not keep choices it cannot
            // store.
            row.ComboBoxContent.clear();
        }
    }
}

Result read(const QString& path, bool includeMediaInfo, qint64 browserIndex, const EditorPolicy& policy,
            const ProcessStop* stop)
{
    ListingReader::Reading reading = ListingReader::read(path, ToolRunner::Manner::Blocking, includeMediaInfo, stop);
    Result result;
    result.stopped = reading.stopped;
    if (result.stopped)
        return result;
    markRows(reading.nodes, reading.exifToolRowCount, browserIndex, policy);
    ListItemsReading::read(path, reading.nodes, reading.exifToolRowCount, stop);
    if (stop && stop->stopped()) {
        // The rows read so far are dropped: the caller sees `stopped` with an empty result, not a
        // half-read listing.
        result.stopped = true;
        return result;
    }
    result.nodes = std::move(reading.nodes);
    result.gps = reading.gps;
    result.failureText = reading.failureText;
    return result;
}

} // namespace EditorReading
