/*
 * Takes two single-instance windows and the application's menu handlers through opening,
 * inspection and closing. instance() hands back the open window, or a new one once the last was
 * destroyed, so the tests share that state across the process. Each test therefore ends by closing
 * its window and delivering the posted deletions; a window left open would reach the next test
 * with its old content.
 */
#include "app/App.h"
#include "app/WindowAbout.h"
#include "app/WindowInformation.h"
#include "platform/interfaceKit.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(WindowAbout, ShowsNameVersionMakerAndPicture)
{
    WindowAbout* w = WindowAbout::instance();
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(w->size(), QSize(264, 218));
    // Equal limits fix the size: the user cannot resize the window.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w->Label1()->text(), QStringLiteral("Quorvel"));
    EXPECT_TRUE(w->Label1()->font().bold());
    EXPECT_EQ(w->Label2()->text(), QStringLiteral("Version 1.1.2"));
    EXPECT_EQ(w->Label3()->text(), QStringLiteral("Written by Brenmoor"));
    EXPECT_EQ(w->Canvas1()->geometry(), QRect(64, 3, 128, 128));

    // The picture fills its canvas: its middle is drawn, not empty.
    const QImage picture = w->Canvas1()->grab().toImage();
    EXPECT_GT(picture.pixelColor(64, 64).alpha(), 0);

    // The same window while it is open; a new one after it was closed.
    EXPECT_EQ(WindowAbout::instance(), w);
    // The guarded pointer turns null when the window is destroyed, while w would be left dangling.
    QPointer<WindowAbout> old(w);
    w->close();
    // The deletion is posted rather than done inside close(), and no event loop runs here, so it
    // has to be delivered by hand before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    WindowAbout* again = WindowAbout::instance();
    EXPECT_EQ(again->Label2()->text(), QStringLiteral("Version 1.1.2"));
    again->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(WindowInformation, ShowsAListingThatCannotBeEdited)
{
    WindowInformation* w = WindowInformation::instance();
    EXPECT_TRUE(w->isVisible()); // a new window is shown at once
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Metadata Information"));
    EXPECT_EQ(interfaceKit::titleVisibility(w), interfaceKit::Hidden);
    EXPECT_TRUE(interfaceKit::styleMask(w) & interfaceKit::FullSizeContentViewMask);
    EXPECT_EQ(w->minimumSize(), QSize(400, 500));
    EXPECT_TRUE(w->LabelData()->isReadOnly());
    EXPECT_TRUE(w->LabelData()->toPlainText().isEmpty());
    EXPECT_EQ(w->LabelData()->font().pointSize(), 13);
    EXPECT_EQ(w->LabelData()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // The text area follows every edge below the top band.
    w->resize(900, 800);
    // Lets the event loop run briefly so that pending resize and layout work is done before the
    // geometry is read.
    QTest::qWait(10);
    EXPECT_EQ(w->LabelData()->geometry(), QRect(0, WindowInformation::TopBand, 900, 800 - WindowInformation::TopBand));
    // Asks for less than the 400 by 500 minimum, so the window must stop at that limit.
    w->resize(100, 100);
    EXPECT_GE(w->width(), 400);
    EXPECT_GE(w->height(), 500);

    QString listing;
    // 400 lines are far taller than the window, so the vertical scroll bar must get a range above
    // 0.
    for (int i = 0; i < 400; ++i)
        listing += QStringLiteral("Tag %1 : value\n").arg(i);
    w->LabelData()->setPlainText(listing);
    QTest::qWait(10);
    EXPECT_GT(w->LabelData()->verticalScrollBar()->maximum(), 0);

    EXPECT_EQ(WindowInformation::instance(), w);
    QPointer<WindowInformation> old(w);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    // The 400 lines went with the old window; a new one must start empty.
    WindowInformation* fresh = WindowInformation::instance();
    EXPECT_TRUE(fresh->LabelData()->toPlainText().isEmpty());
    fresh->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(AppMenuHandlers, ShowTheirWindowsAndReportHandled)
{
    App* app = App::instance();
    EXPECT_TRUE(app->_About_Action());
    // Looked up with existing(), since instance() would create the window itself and hide a
    // handler that opened nothing. The assertion stops the test before the pointer is used.
    ASSERT_NE(WindowAbout::existing(), nullptr);
    EXPECT_TRUE(WindowAbout::existing()->isVisible());
    EXPECT_TRUE(app->_CheckUpdate_Action());
    WindowAbout::existing()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
