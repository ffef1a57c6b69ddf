// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

// A value typed into the single-view editor's list from the keyboard and saved with Ctrl+S, the
// application's own message boxes shown and dismissed as a person would. Pictures of the
// window and of each message go to the screenshot folder, when one is named.
#include "app/GlobalMethodes.h"
#include "app/Settings.h"
#include "batch/BatchHandlers.h"
#include "batch/WriterHooks.h"
#include "editor/EditorListView.h"
#include "editor/EditorRowModel.h"
#include "editor/single_view/WindowEditorSingleView.h"
#include "support/InTheApp.h"
#include "support/SaveAndWait.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Answers the next message box that appears: notes its text, takes its picture, presses OK.
void answerNextMessage(QStringList* texts, const QString& shot)
{
    QTimer::singleShot(50, [texts, shot] {
        QMessageBox* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            answerNextMessage(texts, shot);
            return;
        }
        texts->append(box->informativeText().isEmpty() ? box->text() : box->text() + "\n\n" + box->informativeText());
        QTest::qWait(100);
        TestSupport::saveScreenshot(box, shot);
        box->accept();
    });
}

} // namespace

TEST(EditorSaveInTheApp, TypedValueSavedWithCtrlSChangesTheFile)
{
    if (!TestSupport::hasRealExifTool())
        GTEST_SKIP() << "exiftool not installed";
    QTemporaryDir dir;
    TestSupport::InTheApp app(dir.path());
    app.settings.appearanceMode = 0;
    WriterHooks::reset(); // the application's own message boxes
    WindowEditorSingleView::setMessageSink({});

    const QString photo = TestSupport::makeImage(dir.filePath("photo.jpg"), QSize(320, 200));
    ASSERT_EQ(TestSupport::exiftoolWrite(photo, {"-EXIF:Artist=Ann", "-EXIF:ExposureTime=1/100"}), 0);
    BatchHandlers::current().addToEditorSingleView(photo);
    BatchHandlers::current().showEditorSingleView();
    QPointer<WindowEditorSingleView> w = WindowEditorSingleView::existingInstance();
    ASSERT_TRUE(w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w && !w->isProcessing() && !w->rows().NodesDisplayed.isEmpty(); }, 15000));
    w->activateWindow();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));

    auto typeInto = [&](const QString& name, const QString& value) {
        int row = -1;
        for (int i = 0; i < w->rows().NodesDisplayed.size(); ++i)
            if (w->rows().NodesDisplayed.at(i)->Data == name)
                row = i;
        ASSERT_GE(row, 0) << name.toStdString();
        EditorListView* list = w->cocoaListboxSingle();
        list->setFocus();
        list->setCurrentIndex(list->model()->index(row, 0));
        QTest::keyClick(list, Qt::Key_Return); // opens the cell's editor
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : list->findChildren<QLineEdit*>())
            if (e->isVisible())
                editor = e;
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, value);
        QTest::keyClick(editor, Qt::Key_Return);
    };

    QStringList texts;
    typeInto("Artist", "Bea");
    EXPECT_TRUE(w->rows().hasUnsavedChanges());
    TestSupport::saveScreenshot(w, "editor-edited");
    answerNextMessage(&texts, "editor-saved-message");
    TestSupport::saveAndWait(w, [&] { QTest::keyClick(w->windowHandle(), Qt::Key_S, Qt::ControlModifier); });
    EXPECT_EQ(TestSupport::exiftoolRead(photo, {"-s3", "-EXIF:Artist"}).trimmed(), "Bea");
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts.at(0), "Succesfully saved");

    // A value ExifTool refuses: the message says which, the file stays as it was.
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    typeInto("Exposure Time", "abc");
    EXPECT_TRUE(w->rows().hasUnsavedChanges());
    answerNextMessage(&texts, "editor-failed-message");
    TestSupport::saveAndWait(w, [&] { QTest::keyClick(w->windowHandle(), Qt::Key_S, Qt::ControlModifier); });
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts.at(1).startsWith("Metadata couldn't be saved.")) << texts.at(1).toStdString();
    EXPECT_TRUE(texts.at(1).contains("ExposureTime")) << texts.at(1).toStdString();
    EXPECT_EQ(TestSupport::exiftoolRead(photo, {"-s3", "-EXIF:ExposureTime"}).trimmed(), "1/100");

    delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
