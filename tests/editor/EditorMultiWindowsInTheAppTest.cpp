// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

// Edit mode with "Open files in multiple windows", worked as a user would: a value typed in the
// second window and saved from its tool bar, a tag removed in the first through Remove Mode and
// Save Changes, and the question on closing with an edit answered "Cancel". Pictures of the
// windows in both appearances go to the screenshot folder, when one is named.
#include "app/GlobalMethodes.h"
#include "app/Settings.h"
#include "batch/InitiateBatch.h"
#include "batch/MainWindowOptions.h"
#include "batch/WriterHooks.h"
#include "editor/EditorListView.h"
#include "editor/EditorRowModel.h"
#include "editor/EditorToolbar.h"
#include "editor/per_file/WindowEditorMulti.h"
#include "support/InTheApp.h"
#include "support/SaveAndWait.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QString tag(const QString& file, const QString& name)
{
    return TestSupport::exiftoolRead(file, {"-s3", name}).trimmed();
}

int shownRow(const EditorRows& rows, const QString& name)
{
    for (int i = 0; i < rows.NodesDisplayed.size(); ++i)
        if (rows.NodesDisplayed.at(i)->Group == "EXIF" && rows.NodesDisplayed.at(i)->Data == name)
            return i;
    return -1;
}

void clickItem(WindowEditorMulti* w, const QString& identifier)
{
    auto* button = qobject_cast<QToolButton*>(w->toolbarWidget()->widgetForAction(w->toolbarWidget()->action(identifier)));
    ASSERT_NE(button, nullptr) << identifier.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

class EditorMultiWindowsInTheApp : public ::testing::TestWithParam<int>
{
};

TEST_P(EditorMultiWindowsInTheApp, EditSaveRemoveAndCloseAsAUserWould)
{
    if (!TestSupport::hasRealExifTool())
        GTEST_SKIP() << "exiftool not installed";
    const int mode = GetParam();
    QTemporaryDir dir;
    TestSupport::InTheApp app(dir.path());
    app.settings.SwitchOptionsAllwaysBackup = false;
    app.settings.appearanceMode = mode;
    WriterHooks::current().showMessage = [](const QString&, const QString&) {};
    WriterHooks::current().reveal = [](const QString&) {};
    MainWindowOptions options;
    options.page = 0;
    options.RadioButtonOpenSeperateWindows = true;
    MainWindowOptions::setSource([options] { return options; });

    const QString a = TestSupport::makeImage(dir.filePath("first.jpg"), QSize(300, 200), QColor(30, 120, 200));
    const QString b = TestSupport::makeImage(dir.filePath("second.jpg"), QSize(200, 300), QColor(200, 160, 30));
    for (const QString& f : {a, b})
        ASSERT_EQ(TestSupport::exiftoolWrite(f, {"-EXIF:Artist=Ann", "-EXIF:Software=Tool"}), 0);
    GlobalMethodes::InitiateBatch({a, b});
    ASSERT_EQ(GlobalMethodes::InformationWindow.size(), 2);
    QPointer<WindowEditorMulti> first = GlobalMethodes::InformationWindow.at(0);
    QPointer<WindowEditorMulti> second = GlobalMethodes::InformationWindow.at(1);
    for (const QPointer<WindowEditorMulti>& w : {first, second})
        ASSERT_TRUE(QTest::qWaitFor([&] { return w && w->isVisible() && !w->rows().NodesDisplayed.isEmpty(); }, 15000));

    // The second window: the Artist typed over from the keyboard, saved from its tool bar.
    second->activateWindow();
    QApplication::setActiveWindow(second);
    EditorListView* list = second->cocoaListbox();
    const int artist = shownRow(second->rows(), "Artist");
    ASSERT_GE(artist, 0);
    list->setFocus();
    list->setCurrentIndex(list->model()->index(artist, 0));
    QTest::keyClick(list, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, list);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "Bea");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(second->isWindowModified());
    TestSupport::saveScreenshot(second, QString("editor-multi-edited-mode%1").arg(mode), 200);
    TestSupport::saveAndWait(second, [&] { clickItem(second, "Save"); });
    EXPECT_EQ(tag(b, "-EXIF:Artist"), "Bea");
    EXPECT_EQ(tag(a, "-EXIF:Artist"), "Ann");

    // The first window: Remove Mode, the Software row marked with Space, Save Changes.
    first->activateWindow();
    QApplication::setActiveWindow(first);
    clickItem(first, "RemoveItems");
    ASSERT_TRUE(first->rows().showDeleteCheckBox);
    TestSupport::saveScreenshot(first, QString("editor-multi-remove-mode%1").arg(mode), 200);
    const int software = shownRow(first->rows(), "Software");
    ASSERT_GE(software, 0);
    first->cocoaListbox()->setFocus();
    first->cocoaListbox()->setCurrentIndex(first->cocoaListbox()->model()->index(software, 0));
    QTest::keyClick(first->cocoaListbox(), Qt::Key_Space);
    TestSupport::saveAndWait(first, [&] { clickItem(first, "Save"); });
    EXPECT_EQ(tag(a, "-EXIF:Software"), "");
    EXPECT_EQ(tag(b, "-EXIF:Software"), "Tool");

    // Closing the second with an unsaved edit asks; "Cancel" keeps it.
    ASSERT_TRUE(second->listModel()->setData(second->listModel()->index(shownRow(second->rows(), "Artist")), "Cy"));
    bool asked = false;
    QTimer::singleShot(300, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        asked = true;
        TestSupport::saveScreenshot(box, QString("editor-multi-question-mode%1").arg(mode));
        for (QAbstractButton* button : box->buttons())
            if (button->text() == "Cancel")
                button->click();
    });
    second->close();
    EXPECT_TRUE(asked);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(tag(b, "-EXIF:Artist"), "Bea");

    for (const QPointer<WindowEditorMulti>& w : GlobalMethodes::InformationWindow)
        delete w.data();
    MainWindowOptions::setSource({});
    WriterHooks::reset();
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, EditorMultiWindowsInTheApp, ::testing::Values(0, 1));

} // namespace
