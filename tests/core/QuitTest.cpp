#include "app/App.h"

#include <QCloseEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// An editor that keeps its unsaved changes when asked to close.
class RefusingWindow : public QWidget
{
public:
    int asked = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++asked;
        event->ignore();
    }
};

TEST(Quit, AWindowThatRefusesToCloseStopsTheQuit)
{
    RefusingWindow editor;
    editor.show();
    App::requestQuit();
    EXPECT_EQ(editor.asked, 1);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_FALSE(App::isQuitting()); // the run goes on, and a later quit asks again
    App::requestQuit();
    EXPECT_EQ(editor.asked, 2);
    editor.hide();
}

} // namespace
