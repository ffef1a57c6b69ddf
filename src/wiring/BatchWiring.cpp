/*
 * Builds the table through which a batch hands its files to the writers and windows. The writers
 * are stored directly, while the window calls are wrapped in lambdas, so building the table opens
 * no window.
 */
#include "wiring/BatchWiring.h"

#include "batch/BatchWriters.h"
#include "editor/per_file/EditorMultiWindows.h"
#include "editor/single_view/EditorSingleViewWindows.h"
#include "info/InfoWindows.h"
#include "info/SingleViewWindows.h"

namespace BatchWiring {

BatchHandlers handlers()
{
    BatchHandlers h;
    h.copyAll = GlobalMethodes::CopyAll;
    h.removeAll = GlobalMethodes::RemoveAll;
    h.changeAll = GlobalMethodes::ChangeAll;
    h.addMetadataBatch = GlobalMethodes::AddMetadataBatch;
    h.openEditorWindow = [](const QString& file) { GlobalMethodes::OpenEditorWindow(file); };
    h.addToEditorSingleView = [](const QString& file) { GlobalMethodes::AddToEditorSingleView(file); };
    h.showEditorSingleView = [] { GlobalMethodes::ShowEditorSingleView(); };
    h.openInfoWindow = [](const QString& file) { GlobalMethodes::OpenInfoWindow(file); };
    // The one window call whose result goes back to the batch; the lambdas around it discard
    // whatever their call may return.
    h.readInfoWindowsAhead = [](const QStringList& files) { return GlobalMethodes::ReadInfoWindowsAhead(files); };
    h.addToInfoSingleView = [](const QString& file) { GlobalMethodes::AddToInfoSingleView(file); };
    h.showInfoSingleView = [] { GlobalMethodes::ShowInfoSingleView(); };
    return h;
}

} // namespace BatchWiring
