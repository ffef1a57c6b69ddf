// The main window and the windows it opens, walked with Tab and Shift+Tab as a keyboard user
// does: no trap, nothing that cannot be seen, every control of the page reached; the drawn
// buttons of the drop zone pressed from the keyboard.
#include "MainWindowFixture.h"

#include "app/WindowAbout.h"
#include "app/WindowInformation.h"
#include "app/WindowPreferences.h"
#include "main_window/DrawnButtonKey.h"
#include "main_window/DrawnCanvas.h"
#include "main_window/DropZoneRules.h"
#include "main_window/ModePages.h"
#include "platform/PhotosPicker.h"
#include "platform/PhotosPickerWindow.h"
#include "support/TabWalk.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

class MainWindowTabOrderTest : public MainWindowTest
{
protected:
    QList<QWidget*> toolbarButtons() const
    {
        QList<QWidget*> buttons;
        for (QAction* a : window->toolbarWidget()->actions()) {
            if (auto* b = qobject_cast<QToolButton*>(window->toolbarWidget()->widgetForAction(a)))
                buttons << b;
        }
        return buttons;
    }
    // The controls of the page shown that a person can use.
    QList<QWidget*> pageControls() const
    {
        QList<QWidget*> controls;
        QWidget* page = window->PagePanelViews()->currentWidget();
        for (QWidget* w : page->findChildren<QWidget*>()) {
            // Of a group of radio buttons Tab stops on the chosen one; arrows move within it.
            const auto* radio = qobject_cast<QRadioButton*>(w);
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window.get()) && w->isEnabled() &&
                !(radio && !radio->isChecked()))
                controls << w;
        }
        return controls;
    }
    void showPage(const QString& mode)
    {
        window->setSelectedItemIdentifier(mode);
        // The zones slide for 170 ms.
        QTest::qWait(250);
    }
};

} // namespace

TEST_F(MainWindowTabOrderTest, EveryPageIsWalkedWithoutATrapThroughTheModesTheDrawnButtonsAndItsOptions)
{
    const QTemporaryDir dir;
    window->show();
    ASSERT_EQ(toolbarButtons().size(), 7);
    for (const char* mode : {"Edit", "Remove", "Copy", "Change", "Add", "Info"}) {
        showPage(QString::fromLatin1(mode));
        QList<QWidget*> wanted = toolbarButtons();
        wanted << window->AddFilesKey() << window->AddPhotoLibraryKey() << pageControls();
        EXPECT_EQ(TabWalk::lines(TabWalk::problemsBothWays(toolbarButtons().first(), wanted)), "") << mode;
    }

    // With a source file the copy page's Info button is a stop too, and only there: on the
    // other pages its zone lies out of sight.
    const QString photo = TestSupport::makeImage(dir.filePath(QStringLiteral("source.jpg")));
    window->CanvasDropSourceFile_DropObject({photo});
    showPage(QStringLiteral("Copy"));
    EXPECT_EQ(TabWalk::lines(TabWalk::problemsBothWays(toolbarButtons().first(),
                                                       QList<QWidget*>{window->PushButtonInfo(), window->AddFilesKey()})),
              "");
    showPage(QStringLiteral("Edit"));
    EXPECT_EQ(TabWalk::lines(TabWalk::problemsBothWays(toolbarButtons().first())), "");
}

TEST_F(MainWindowTabOrderTest, DrawnButtonsArePressedFromTheKeyboardAndByAssistiveTools)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    DrawnButtonKey* addFiles = window->AddFilesKey();
    ASSERT_NE(addFiles, nullptr);
    // Lying over the drawn button, so a click still lands on the zone.
    EXPECT_TRUE(addFiles->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(addFiles->geometry(), DropZoneRules::addFilesRect(window->CanvasDropTargetFile()->width(),
                                                                window->CanvasDropTargetFile()->height()));
    addFiles->setFocus(Qt::TabFocusReason);
    QTest::keyClick(addFiles, Qt::Key_Space);
    QTest::keyClick(addFiles, Qt::Key_Return);
    EXPECT_EQ(addFilesCalls, 2);

    // The copy page refuses before a source file is chosen, as the drawn buttons do.
    showPage(QStringLiteral("Copy"));
    EXPECT_EQ(window->AddPhotoLibraryKey()->geometry(),
              DropZoneRules::addPhotoLibraryRect(window->CanvasDropTargetFile()->width(),
                                                 window->CanvasDropTargetFile()->height()));
    QAccessibleInterface* photos = QAccessible::queryAccessibleInterface(window->AddPhotoLibraryKey());
    ASSERT_NE(photos, nullptr);
    EXPECT_EQ(photos->text(QAccessible::Name), QStringLiteral("Add Photos Library"));
    ASSERT_NE(photos->actionInterface(), nullptr);
    photos->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 2000));
    EXPECT_EQ(messages.join(QLatin1Char('|')), DropZoneRules::kNoSourceMessage);
}

TEST_F(MainWindowTabOrderTest, TheSettingsAboutAndInformationWindowsHaveNoTrap)
{
    WindowPreferences* preferences = WindowPreferences::instance();
    EXPECT_EQ(TabWalk::lines(TabWalk::problemsBothWays(TabWalk::firstStop(preferences))), "");
    WindowAbout* about = WindowAbout::instance();
    EXPECT_EQ(TabWalk::lines(TabWalk::problemsBothWays(TabWalk::firstStop(about))), "");
    about->close();
    WindowInformation* information = WindowInformation::instance();
    EXPECT_EQ(TabWalk::lines(TabWalk::problemsBothWays(TabWalk::firstStop(information))), "");
    information->close();
}

TEST_F(MainWindowTabOrderTest, ThePhotosPickerHasNoTrap)
{
    PhotosPickerWindow picker(nullptr, false, pickerNameFilters());
    picker.show();
    EXPECT_EQ(TabWalk::lines(TabWalk::problemsBothWays(TabWalk::firstStop(&picker))), "");
}
