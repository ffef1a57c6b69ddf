// A quit that arrives while a batch writes files: the run's last test, in an executable of its
// own, since the application is quitting afterwards.
#undef QT_NO_CAST_FROM_ASCII

#include "writers/WriterFixture.h"

#include "app/App.h"
#include "batch/BatchHandlers.h"
#include "batch/InitiateBatch.h"
#include "batch/WindowProgress.h"
#include "platform/TerminationSignal.h"

#include <QWidget>

#include <csignal>

using namespace GlobalMethodes;

// SIGTERM, as at a desktop logout, during the second of six writes: that file is finished,
// the other four are left as they are and not counted, and the application quits.
TEST_F(WriterTest, ASignalDuringABatchStopsItAfterTheFileBeingWrittenAndQuits)
{
    REQUIRE_EXIFTOOL();
    options.page = 1;
    options.SwitchRemoveAllMetadata = true;
    QStringList files;
    QList<QByteArray> before;
    for (int i = 0; i < 6; ++i) {
        files << picture(QString("f%1.jpg").arg(i), {"-EXIF:Artist=Me"});
        before << bytes(files.last());
    }
    QWidget other;
    other.setObjectName("AnotherWindow");
    other.show();
    TerminationSignal::install([] { App::requestQuit(); });
    int backups = 0;
    WriterHooks::current().copyBackup = [&](const QString& file, const QString& backup) {
        if (++backups == 2)
            ::raise(SIGTERM); // arrives while this file's write waits for ExifTool
        return copyBackupKeepingDates(file, backup);
    };
    // What the writer calls came to, as the driver hears it.
    QList<WriteOutcome> outcomes;
    BatchHandlers& handlers = BatchHandlers::current();
    handlers.removeAll = [&outcomes, write = handlers.removeAll](WriterBatch& batch, const QString& file) {
        outcomes << write(batch, file);
        return outcomes.last();
    };

    InitiateBatch(files);

    EXPECT_EQ(backups, 2);
    EXPECT_EQ(outcomes.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tag(files.at(i), "-EXIF:Artist"), "");
        EXPECT_EQ(bytes(path(QString("Original_f%1.jpg").arg(i))), before.at(i));
    }
    for (int i = 2; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bytes(files.at(i)), before.at(i));
        EXPECT_FALSE(QFileInfo::exists(path(QString("Original_f%1.jpg").arg(i))));
    }
    EXPECT_TRUE(App::isQuitting());
    EXPECT_FALSE(other.isVisible());
    EXPECT_EQ(WindowProgress::existingInstance(), nullptr);
    BatchHandlers::reset();
}
