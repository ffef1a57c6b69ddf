/*
 * Answers whether a command may run in a given window state, must wait, or is refused. The rule is
 * a pure table that reads no member and changes nothing, so carrying out the answer, such as
 * keeping a search for later, is left to the caller.
 */
#include "editor/EditorBusy.h"

EditorBusy::Answer EditorBusy::rule(State state, Command command)
{
    using C = Command;
    // The inner switches have no default, so a command added without a case leaves them by the
    // break and ends at the final return.
    switch (state) {
    case State::Idle:
        return Answer::Now;
    case State::Loading:
    case State::Reading:
        switch (command) {
        case C::FurtherBatch: // supersedes the load
        case C::Close:
            return Answer::Now;
        case C::Search:
        case C::GroupFilter:
            return Answer::WhenRowsAreIn;
        case C::Switch:
        case C::Save:
        case C::RemoveMode:
        case C::Type:
        case C::Mark:
        case C::AddRows:
        case C::PickDate:
            return Answer::Refused;
        }
        break;
    case State::Saving:
        switch (command) {
        case C::Type:   // a value typed during the write stays an edit
        case C::Search: // lists the rows anew; the save acts on all of them
            return Answer::Now;
        case C::FurtherBatch:
        case C::Close:
            return Answer::AfterSave;
        case C::Switch:
        case C::Save:
        case C::GroupFilter:
        case C::RemoveMode:
        case C::Mark:
        case C::AddRows:
        case C::PickDate:
            return Answer::Refused;
        }
        break;
    case State::Closing:
        return command == C::Close ? Answer::Now : Answer::Refused;
    }
    // Whatever has no case of its own is refused rather than let through.
    return Answer::Refused;
}
