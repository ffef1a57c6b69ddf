/*
 * Runs the editor commands against one ShownFile: a command asks the file's busy state first,
 * changes the rows through ShownFile, and then tells the window through the callbacks it handed
 * in. A save is the one command that spans time: Save starts the job and returns, and the job's
 * finished signal leads to saveEnded, which updates the rows, reports, and runs what was queued in
 * m_afterSave. Text typed while rows are still coming is kept in searchText with m_searchPending
 * set, and rowsArrived applies it. Handlers that may outlast a dialog or the window hold a
 * QPointer to the window and test it before touching members again.
 */
#include "editor/EditorCommands.h"

#include "app/WiredTable.h"
#include "editor/DateRows.h"
#include "editor/ShownFile.h"
#include "editor/UnsavedChangesPrompt.h"

namespace {

using UserRowsTable = WiredTable<EditorCommands::UserRowsRequest, EditorCommands>;

// The second paragraph of the message mayRun shows, shared by the commands that add rows.
QString tryAgainLater()
{
    return QStringLiteral("Please try again when its metadata is shown.");
}

} // namespace

EditorCommands::EditorCommands(ShownFile& shown, Window window)
    : m_shown(shown)
    , m_window(std::move(window))
    , m_job(std::make_unique<EditorSaveJob>())
{
    // The job is both sender and context of the connection, and this object owns the job, so the
    // connection ends with it and the captured `this` is not called later.
    QObject::connect(m_job.get(), &EditorSaveJob::finished, m_job.get(),
                     [this](const EditorSave::Result& result, const std::optional<EditorReading::Result>& readBack) {
                         saveEnded(result, readBack);
                     });
}

EditorCommands::~EditorCommands() = default;

void EditorCommands::installUserRowsRequest(UserRowsRequest request)
{
    UserRowsTable::install(std::move(request));
}

void EditorCommands::setUserRowsRequest(UserRowsRequest request)
{
    UserRowsTable::current() = std::move(request);
}

void EditorCommands::resetUserRowsRequest()
{
    UserRowsTable::reset();
}

bool EditorCommands::changed() const
{
    return m_shown.rows().hasUnsavedChanges();
}

// A refusal is told only when the caller passed a text, rows are still coming and the window can
// show messages. A refusal for another reason, such as a running save, is silent, and so is one
// from a caller that passes no text, as setRemoveMode does.
bool EditorCommands::mayRun(EditorBusy::Command command, const QString& tell)
{
    if (m_shown.busy().mayRunNow(command))
        return true;
    if (!tell.isEmpty() && m_shown.busy().rowsComing() && m_window.showMessage)
        m_window.showMessage(EditorSave::stillReadingMessage() + QStringLiteral("\n\n") + tell);
    return false;
}

bool EditorCommands::mayClose(const std::function<bool()>& closeNow)
{
    if (m_shown.busy().mayRun(EditorBusy::Command::Close) == EditorBusy::Answer::AfterSave) {
        // The queued callback holds a QPointer of its own because the window may be gone by the
        // time the save ends.
        const QPointer<QWidget> window = m_window.widget;
        afterSave([window] {
            if (window)
                window->close();
        });
        return false;
    }
    // A window already closing is let go without calling closeNow, so the user is not asked about
    // unsaved edits twice.
    return m_shown.busy().closing() || closeNow();
}

void EditorCommands::rebuilt()
{
    if (m_window.listRebuilt)
        m_window.listRebuilt();
    // firstRun is read before m_shown.listed() is called, so firstFill depends on the state before
    // this listing. The list has been handed over by then.
    if (!m_shown.rows().firstRun && m_window.firstFill)
        m_window.firstFill();
    m_shown.listed();
}

void EditorCommands::stateChanged()
{
    if (m_window.stateChanged)
        m_window.stateChanged();
}

void EditorCommands::rowsArrived()
{
    rebuilt();
    // Only a flag waits, the text itself is in searchText: three changes typed during one read
    // lead to a single search, by the last text.
    if (m_searchPending) {
        m_searchPending = false;
        doSearch();
    }
}

void EditorCommands::Save(SaveThen then, std::function<void()> ended)
{
    if (!mayRun(EditorBusy::Command::Save, EditorSave::stillReadingExplanation())) {
        // A refused save still runs `ended`, so a caller that goes on from there is not left
        // waiting.
        if (ended)
            ended();
        return;
    }
    // Queued before the job starts, so saveEnded finds it however soon the job ends.
    if (ended)
        m_afterSave.append(std::move(ended));
    m_shown.saveStarted();
    if (m_window.widget)
        m_window.widget->setCursor(Qt::WaitCursor);
    // Stays empty for SaveThen::Close, which tells the job not to read the file again. Otherwise
    // the index and the policy are taken now, as they stand when the save starts.
    std::optional<EditorSaveJob::ReadBack> readBack;
    if (then == SaveThen::Stay) {
        const bool mediaInfo = m_window.readsMediaInfo && m_window.readsMediaInfo();
        readBack = EditorSaveJob::ReadBack{mediaInfo, m_shown.index(), m_shown.rows().policy()};
    }
    m_job->start(m_shown.rows().Nodes, m_shown.path(), readBack);
}

void EditorCommands::afterSave(std::function<void()> next)
{
    if (m_shown.busy().state() == EditorBusy::State::Saving)
        m_afterSave.append(std::move(next));
    else if (next)
        next();
}

void EditorCommands::saveEnded(const EditorSave::Result& result, const std::optional<EditorReading::Result>& readBack)
{
    // Taken at the start because the handlers and the report below may bring the window down;
    // members are left alone once this pointer is null.
    const QPointer<QWidget> window = m_window.widget;
    if (window)
        window->unsetCursor();
    bool tookReadBack = false;
    m_shown.saveCompleted(result, readBack, &tookReadBack);
    // The map is told only when saveCompleted took over the rows read after the write.
    if (tookReadBack && m_window.mapChanged)
        m_window.mapChanged();
    // A written save rebuilt the rows on show (brought in line, read again); the list takes them
    // before anything is painted or told, so the row the user was on stays marked.
    if (result.saved())
        rebuilt();
    if (result.step == EditorSave::Step::Saved || result.step == EditorSave::Step::Failed) {
        // After deletions the rows are refreshed and listed once more, before the report, so the
        // list behind the message is already up to date.
        if (result.saved() && result.pass.anyDeletion)
            updateCellsForCheckbox();
        stateChanged();
        EditorSave::report(result);
        if (!window)
            return;
        // Puts the search text back on the rebuilt rows. It also picks up text that setSearchText
        // stored during the save without searching.
        doSearch();
    } else {
        stateChanged();
    }
    // What waited for the save goes on now, in the order it came.
    const QList<std::function<void()>> waiting = std::exchange(m_afterSave, {});
    // The list was moved out of m_afterSave first, so a callback that starts another save and
    // queues for it adds to the emptied member, not to the list being walked. The window is tested
    // before each call: if the first of three callbacks closes and destroys it, the other two are
    // dropped.
    for (const std::function<void()>& next : waiting) {
        if (!window)
            return;
        next();
    }
}

void EditorCommands::settleUnsavedChanges(const std::function<void()>& goOn, const std::function<void()>& stay)
{
    UnsavedChangesPrompt::settle(
        m_window.widget, [this] { return changed(); },
        [this](std::function<void()> ended) { Save(SaveThen::Stay, std::move(ended)); }, goOn, stay);
}

// The answer may come inside settle or long after this function has returned, so both flags are
// shared with the callback. Answered inside: asking is still true, goesOn becomes true and the
// caller closes the window. Answered later: this function has already returned false, asking is
// false, and the callback closes the window itself.
bool EditorCommands::settleBeforeClosing()
{
    const QPointer<QWidget> window = m_window.widget;
    // Whether the question is still being settled here, and whether it let the close go on.
    const auto asking = std::make_shared<bool>(true);
    const auto goesOn = std::make_shared<bool>(false);
    UnsavedChangesPrompt::settle(
        window, [this] { return changed(); },
        [this](std::function<void()> ended) { Save(SaveThen::Close, std::move(ended)); },
        [window, asking, goesOn] {
            if (*asking)
                *goesOn = true;
            else if (window)
                window->close();
        },
        {});
    *asking = false;
    // Tells the shown file of the close before the caller goes on, and only while the window is
    // still there.
    if (*goesOn && window)
        m_shown.close();
    return *goesOn;
}

void EditorCommands::doSearch()
{
    if (!m_shown.busy().mayRunNow(EditorBusy::Command::Search))
        return;
    m_shown.search(searchText);
    const EditorRows& rows = m_shown.rows();
    if (m_window.listRebuilt)
        m_window.listRebuilt();
    // Told after the list was rebuilt, so the emptied list is already behind the modal message.
    if (rows.nothingPassesFilter() && m_window.showMessage)
        m_window.showMessage(rows.noMetadataMessage());
}

void EditorCommands::setSearchText(const QString& text)
{
    // Stored whatever the answer is, so text that cannot be searched now is there for the next
    // doSearch.
    searchText = text;
    switch (m_shown.busy().mayRun(EditorBusy::Command::Search)) {
    case EditorBusy::Answer::Now:
        doSearch();
        break;
    case EditorBusy::Answer::WhenRowsAreIn:
        m_searchPending = true;
        break;
    case EditorBusy::Answer::AfterSave:
    case EditorBusy::Answer::Refused:
        break;
    }
}

bool EditorCommands::setGroupFilter(const QString& filter)
{
    // Asked before anything is changed, so a refusal leaves the search text, the pending search
    // and the filter untouched.
    const EditorBusy::Answer answer = m_shown.busy().mayRun(EditorBusy::Command::GroupFilter);
    if (answer != EditorBusy::Answer::Now && answer != EditorBusy::Answer::WhenRowsAreIn)
        return false;
    searchText.clear();
    m_searchPending = false;
    // While rows are coming nothing is on show; they are listed by the new filter.
    m_shown.filter(filter);
    // No search is needed here: rowsArrived lists the rows when they come, and the search text is
    // empty.
    if (answer == EditorBusy::Answer::WhenRowsAreIn)
        return true;
    doSearch();
    return true;
}

bool EditorCommands::setRemoveMode(bool on)
{
    if (!mayRun(EditorBusy::Command::RemoveMode))
        return false;
    m_shown.setRemoveMode(on);
    updateCellsForCheckbox();
    stateChanged();
    return true;
}

void EditorCommands::updateCellsForCheckbox()
{
    // Its callers have asked to run; the list is never rebuilt from rows that are not in.
    if (m_shown.busy().rowsComing())
        return;
    m_shown.refresh();
    rebuilt();
}

bool EditorCommands::AddGPSMetadata(const QString& latitude, const QString& longitude, const QString& latitudeRef,
                                    const QString& longitudeRef)
{
    if (!mayRun(EditorBusy::Command::AddRows, tryAgainLater()))
        return false;
    // When ShownFile does not take the position, the method ends before any window callback, so
    // the list and the map are not redrawn.
    if (!m_shown.addGps(latitude, longitude, latitudeRef, longitudeRef))
        return false;
    rebuilt();
    stateChanged();
    if (m_window.mapChanged)
        m_window.mapChanged();
    return true;
}

bool EditorCommands::AddUserMetadata()
{
    // A file without rows is turned down silently, before the dialog opens.
    if (!mayRun(EditorBusy::Command::AddRows, tryAgainLater()) || m_shown.rows().Nodes.isEmpty())
        return false;
    const QPointer<QWidget> window = m_window.widget;
    const UserRowsRequest& request = UserRowsTable::current();
    // With no request installed the entries are empty and still go through addUserRows, whose
    // answer decides whether anything is rebuilt.
    const NodeList entries = request ? request(window) : NodeList();
    // The dialog was modal, but the window may have gone or started a load meanwhile.
    if (!window || !m_shown.busy().mayRunNow(EditorBusy::Command::AddRows))
        return false;
    if (!m_shown.addUserRows(entries))
        return false;
    rebuilt();
    stateChanged();
    return true;
}

bool EditorCommands::hasDateButton(int displayedRow) const
{
    const EditorRows::Shown shown = m_shown.rows().shownRow(displayedRow);
    // node is tested first, so `displayed` is dereferenced only for a row that was found.
    return shown.node && DateRows::takesFullDate(*shown.displayed);
}

bool EditorCommands::mayPickDate(int displayedRow) const
{
    return m_shown.busy().mayRunNow(EditorBusy::Command::PickDate) && hasDateButton(displayedRow);
}

bool EditorCommands::takePickedDate(int displayedRow, const QString& date, bool addToAllDates)
{
    if (date.isEmpty() || !mayRun(EditorBusy::Command::PickDate))
        return false;
    if (!m_shown.putDate(displayedRow, date, addToAllDates))
        return false;
    if (addToAllDates)
        updateCellsForCheckbox();
    stateChanged();
    // This reports a rebuilt list, not success: a date put into a single row is stored and
    // stateChanged is called, yet the result is false.
    return addToAllDates;
}
