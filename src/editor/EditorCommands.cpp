#include "editor/EditorCommands.h"

#include "editor/AddedRows.h"
#include "editor/DateTags.h"
#include "editor/EditorRows.h"
#include "user_sets/WindowAddUserMetadata.h"

namespace {

EditorCommands::UserRowsRequest& userRowsRequest()
{
    static EditorCommands::UserRowsRequest request;
    return request;
}

} // namespace

EditorCommands::EditorCommands(EditorRows& rows, Window window) : m_rows(rows), m_window(std::move(window))
{
}

void EditorCommands::setUserRowsRequest(UserRowsRequest request)
{
    userRowsRequest() = std::move(request);
}

bool EditorCommands::isSaving() const
{
    return m_rows.isSaving;
}

bool EditorCommands::changed() const
{
    return m_rows.hasUnsavedChanges();
}

bool EditorCommands::deferClose()
{
    if (!m_rows.isSaving)
        return false;
    m_closeAfterSave = true;
    return true;
}

bool EditorCommands::mayChangeRows()
{
    if (m_rows.isSaving)
        return false;
    if (m_rows.threadIsRunning || m_rows.isProcessing) {
        if (m_window.showMessage)
            m_window.showMessage(EditorSave::stillReadingMessage() + QStringLiteral("\n\n")
                                 + QStringLiteral("Please try again when its metadata is shown."));
        return false;
    }
    return true;
}

void EditorCommands::rebuilt()
{
    if (m_window.listRebuilt)
        m_window.listRebuilt();
    if (!m_rows.firstRun && m_window.firstFill)
        m_window.firstFill();
    m_rows.firstRun = true;
}

EditorSave::Result EditorCommands::Save()
{
    EditorSave::Result none;
    if (m_rows.isSaving)
        return none;
    if (m_rows.threadIsRunning || m_rows.isProcessing) {
        if (m_window.showMessage)
            m_window.showMessage(EditorSave::stillReadingMessage() + QStringLiteral("\n\n")
                                 + EditorSave::stillReadingExplanation());
        return none;
    }
    const QPointer<QWidget> window = m_window.widget;
    m_rows.isSaving = true;
    if (window)
        window->setCursor(Qt::WaitCursor);
    const EditorSave::Result result =
        EditorSave::write(m_rows.Nodes, m_window.shownFile ? m_window.shownFile() : QString());
    if (!window)
        return result;
    m_rows.isSaving = false;
    window->unsetCursor();
    if (result.step == EditorSave::Step::Saved || result.step == EditorSave::Step::Failed) {
        EditorSave::bringInLine(m_rows, result);
        if (result.saved()) {
            window->setWindowModified(m_rows.hasUnsavedChanges());
            if (m_window.saved)
                m_window.saved(result);
        }
        if (result.saved() && result.pass.anyDeletion)
            updateCellsForCheckbox();
        EditorSave::report(result);
        if (!window)
            return result;
        doSearch();
    }
    if (m_closeAfterSave) {
        m_closeAfterSave = false;
        window->close();
    }
    return result;
}

void EditorCommands::doSearch()
{
    if (m_rows.threadIsRunning)
        return;
    m_rows.rebuildBySearch(searchText);
    if (m_window.listRebuilt)
        m_window.listRebuilt();
    if (m_rows.nothingPassesFilter() && m_window.showMessage)
        m_window.showMessage(m_rows.noMetadataMessage());
}

void EditorCommands::setSearchText(const QString& text)
{
    searchText = text;
    doSearch();
}

bool EditorCommands::setGroupFilter(const QString& filter)
{
    if (m_rows.isSaving)
        return false;
    searchText.clear();
    m_rows.FilterMetdata = filter;
    m_rows.NodesDisplayed.clear();
    if (m_rows.threadIsRunning) {
        // The rows arriving are listed by the new filter.
        if (m_window.listRebuilt)
            m_window.listRebuilt();
        return true;
    }
    doSearch();
    return true;
}

bool EditorCommands::setRemoveMode(bool on)
{
    if (m_rows.isSaving)
        return false;
    m_rows.setRemoveMode(on);
    updateCellsForCheckbox();
    return true;
}

void EditorCommands::updateCellsForCheckbox()
{
    if (m_rows.threadIsRunning)
        return; // the hand-over lists the rows by the mode of that moment
    AddedRows::refresh(m_rows);
    rebuilt();
}

bool EditorCommands::AddGPSMetadata(const QString& latitude, const QString& longitude, const QString& latitudeRef,
                                    const QString& longitudeRef)
{
    if (!mayChangeRows())
        return false;
    if (!AddedRows::addGps(m_rows, latitude, longitude, latitudeRef, longitudeRef))
        return false;
    if (m_window.widget)
        m_window.widget->setWindowModified(true);
    rebuilt();
    if (m_window.mapChanged)
        m_window.mapChanged();
    return true;
}

bool EditorCommands::AddUserMetadata()
{
    if (!mayChangeRows() || m_rows.Nodes.isEmpty())
        return false;
    const QPointer<QWidget> window = m_window.widget;
    const UserRowsRequest& request = userRowsRequest();
    const NodeList entries = request ? request(window) : WindowAddUserMetadata::requestTagRows(window);
    // The dialog was modal, but the window may have gone or started a read meanwhile.
    if (!window || m_rows.threadIsRunning || m_rows.isProcessing || m_rows.isSaving)
        return false;
    if (!AddedRows::addUserRows(m_rows, entries))
        return false;
    window->setWindowModified(true);
    rebuilt();
    return true;
}

bool EditorCommands::hasDateButton(int displayedRow) const
{
    const EditorRows::Shown shown = m_rows.shownRow(displayedRow);
    return shown.node && DateTags::takesFullDate(*shown.displayed);
}

bool EditorCommands::takePickedDate(int displayedRow, const QString& date, bool addToAllDates)
{
    if (date.isEmpty() || m_rows.threadIsRunning || m_rows.isProcessing || m_rows.isSaving)
        return false;
    if (!m_rows.writeValue(displayedRow, date))
        return false;
    if (m_window.widget)
        m_window.widget->setWindowModified(true);
    if (!addToAllDates)
        return false;
    // Not into offsets, sub-seconds or rows with a value list: a full date is no value of theirs.
    for (const ExifDataNodesPtr& row : std::as_const(m_rows.Nodes)) {
        if (DateTags::takesFullDate(*row))
            row->Value = date;
    }
    updateCellsForCheckbox();
    return true;
}
