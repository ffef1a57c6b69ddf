#pragma once

// What an editor window is busy with, and the one rule by which every command (the toolbar's,
// the cells', the browser's, the pickers' and the batch's) learns whether it may run now.
//
//   Loading: a file was chosen and its rows are not in yet (the wait before its read starts,
//            or the wait before a further batch is shown); the previous file's rows are gone.
//   Reading: the worker reads the file; the rows come with the next tick of the hand-over.
//   Saving:  a save waits for ExifTool; the interface keeps working meanwhile.
//   Closing: the window is going (its question was answered); never left.
//
// While the rows are not in, nothing may read or change them; a search typed or a group
// chosen meanwhile is kept and applied to the rows once they are listed. While a save runs,
// its rows and its file stay put: typing goes on (it stays an edit), a close or a further
// batch waits for the save's end, everything else is refused. While the window closes only a
// second close goes through; a read handed over meanwhile is dropped.
class EditorBusy
{
public:
    enum class State { Idle, Loading, Reading, Saving, Closing };
    enum class Command {
        Switch,       // another file chosen in the browser
        FurtherBatch, // files handed to the open window
        Close,
        Save,
        Search,       // the search field's text
        GroupFilter,  // a choice in the View pull-down
        RemoveMode,
        Type,         // a value typed or picked into a row
        Mark,         // a deletion mark
        AddRows,      // "Add" and the GPS window's "Set"
        PickDate,     // a row's date button
    };
    enum class Answer {
        Now,
        WhenRowsAreIn, // kept, and applied to the rows once they are listed
        AfterSave,     // waits for the running save to end
        Refused,
    };

    static Answer rule(State state, Command command);

    State state() const { return m_state; }
    Answer mayRun(Command command) const { return rule(m_state, command); }
    bool mayRunNow(Command command) const { return mayRun(command) == Answer::Now; }
    // A load or a read is under way: the rows of the file shown are not in.
    bool rowsComing() const { return m_state == State::Loading || m_state == State::Reading; }
    bool closing() const { return m_state == State::Closing; }

    // Once closing, the window stays so: a load or a save that ends on the way changes nothing.
    void setState(State state)
    {
        if (m_state != State::Closing)
            m_state = state;
    }

private:
    State m_state = State::Idle;
};
