// The question before unsaved edits would be lost, and what goes on after each answer: at once,
// or once the save it started has ended, and only when that save left nothing unsaved.
#include "editor/UnsavedChangesPrompt.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Answer = UnsavedChangesPrompt::Answer;

TEST(UnsavedChangesPrompt, EachAnswerGoesOnOrStaysAndASaveGoesOnFromItsEnd)
{
    enum class Then { GoesOn, Stays };
    const struct
    {
        const char* name;
        bool unsaved;
        Answer answer;
        bool saveWrites; // what the save started by "Save" leaves behind
        bool asked;
        bool saved;
        Then then;
    } cases[] = {
        {"nothing unsaved", false, Answer::Cancel, false, false, false, Then::GoesOn},
        {"do not save", true, Answer::DoNotSave, false, true, false, Then::GoesOn},
        {"cancel", true, Answer::Cancel, false, true, false, Then::Stays},
        {"save that writes", true, Answer::Save, true, true, true, Then::GoesOn},
        {"save that leaves the edits", true, Answer::Save, false, true, true, Then::Stays},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool unsaved = c.unsaved;
        int asked = 0;
        UnsavedChangesPrompt::setAskerForTesting([&](QWidget*) {
            ++asked;
            return c.answer;
        });
        std::function<void()> ended;
        int goOn = 0, stay = 0;
        UnsavedChangesPrompt::settle(
            nullptr, [&] { return unsaved; }, [&](std::function<void()> end) { ended = std::move(end); },
            [&] { ++goOn; }, [&] { ++stay; });
        EXPECT_EQ(asked, c.asked ? 1 : 0);
        EXPECT_EQ(bool(ended), c.saved);
        if (ended) {
            // Nothing goes on while the save runs; its end decides.
            EXPECT_EQ(goOn + stay, 0);
            unsaved = !c.saveWrites;
            ended();
        }
        EXPECT_EQ(goOn, c.then == Then::GoesOn ? 1 : 0);
        EXPECT_EQ(stay, c.then == Then::Stays ? 1 : 0);
    }
    UnsavedChangesPrompt::setAskerForTesting({});
}

} // namespace
