// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "batch/WriterDialogs.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

// The folder question as the user meets it; a picture of it goes to the screenshot folder, when one
// is named.
TEST(WriterDialogs, FolderQuestionStartsWhereItIsToldAndCancels)
{
    QTemporaryDir dir;
    const QString start = QDir(dir.path()).filePath("start here");
    QDir().mkpath(start);
    QString title, accept, shown;
    Qt::WindowModality modality = Qt::NonModal;
    QTimer::singleShot(300, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        accept = dialog->labelText(QFileDialog::Accept);
        shown = QFileInfo(dialog->directory().absolutePath()).canonicalFilePath();
        modality = dialog->windowModality();
        TestSupport::saveScreenshot(dialog, "folder-question");
        dialog->reject();
    });
    EXPECT_EQ(WriterDialogs::askDestinationFolder(start), QString());
    EXPECT_EQ(title, "Choose a destination folder");
    EXPECT_EQ(accept, "Save");
    EXPECT_EQ(shown, QFileInfo(start).canonicalFilePath());
    EXPECT_EQ(modality, Qt::ApplicationModal);
}
