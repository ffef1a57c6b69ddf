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
    h.copyAll = [](const QString& source, const QString& file) { GlobalMethodes::CopyAll(source, file); };
    h.removeAll = [](const QString& file) { GlobalMethodes::RemoveAll(file); };
    h.changeAll = [](const QString& file) { GlobalMethodes::ChangeAll(file); };
    h.addMetadataBatch = [](const QString& file) { GlobalMethodes::AddMetadataBatch(file); };
    h.openEditorWindow = [](const QString& file) { GlobalMethodes::OpenEditorWindow(file); };
    h.addToEditorSingleView = [](const QString& file) { GlobalMethodes::AddToEditorSingleView(file); };
    h.showEditorSingleView = [] { GlobalMethodes::ShowEditorSingleView(); };
    h.openInfoWindow = [](const QString& file) { GlobalMethodes::OpenInfoWindow(file); };
    h.readInfoWindowsAhead = [](const QStringList& files) { return GlobalMethodes::ReadInfoWindowsAhead(files); };
    h.addToInfoSingleView = [](const QString& file) { GlobalMethodes::AddToInfoSingleView(file); };
    h.showInfoSingleView = [] { GlobalMethodes::ShowInfoSingleView(); };
    return h;
}

} // namespace BatchWiring
