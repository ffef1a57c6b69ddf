// An editor whose tools are missing reads on its reading thread as ever; the message that says
// so comes once per tool, on the GUI thread, where the app's handler may open its box.
#include "editor/ReadingWorker.h"
#include "platform/ToolLocator.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QMutex>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <optional>

namespace {

class ReadingWorkerMissingToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        picture = TestSupport::makeImage(dir.filePath(QStringLiteral("picture.jpg")));
        ASSERT_FALSE(picture.isEmpty());
        ToolLocator::reset();
        ToolLocator::setPath(Tool::ExifTool, QString());
        ToolLocator::setPath(Tool::MediaInfo, QString());
        ToolLocator::setMissingToolHandler([this](Tool tool, const QString&) {
            QMutexLocker lock(&mutex);
            told.append({tool, QThread::currentThread() == QCoreApplication::instance()->thread()});
        });
    }

    void TearDown() override
    {
        QCoreApplication::processEvents();
        ToolLocator::setMissingToolHandler([](Tool, const QString&) {});
        ToolLocator::reset();
    }

    // One read to its end, as an editor has it: its result comes back through the event loop.
    EditorReading::Result readThrough(ReadingWorker& worker, quint64 load)
    {
        std::optional<EditorReading::Result> result;
        const QMetaObject::Connection connection = QObject::connect(
            &worker, &ReadingWorker::finished, [&](quint64, const EditorReading::Result& r) { result = r; });
        EXPECT_TRUE(worker.start(picture, true, 0, EditorPolicy(), load));
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 20000));
        QObject::disconnect(connection);
        return result.value_or(EditorReading::Result());
    }

    QTemporaryDir dir;
    QString picture;
    QMutex mutex;
    QList<QPair<Tool, bool>> told; // the tool, and whether on the GUI thread
};

TEST_F(ReadingWorkerMissingToolTest, EachMissingToolIsToldOnceOnTheGuiThread)
{
    ReadingWorker worker;
    const EditorReading::Result first = readThrough(worker, 1);
    EXPECT_TRUE(first.nodes.isEmpty());
    EXPECT_FALSE(first.stopped);
    QTest::qWait(50);
    readThrough(worker, 2);
    QTest::qWait(50);

    QMutexLocker lock(&mutex);
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told[0], qMakePair(Tool::ExifTool, true));
    EXPECT_EQ(told[1], qMakePair(Tool::MediaInfo, true));
}

} // namespace
