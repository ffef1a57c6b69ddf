// A tool found missing by reading threads is told once, and on the GUI thread: the app's
// handler opens a message box, which no other thread may.
#include "platform/ToolLocator.h"
#include "platform/ToolRunner.h"

#include <QCoreApplication>
#include <QFuture>
#include <QMutex>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <gtest/gtest.h>

namespace {

struct Told
{
    Tool tool;
    QString message;
    bool onGuiThread;
};

class MissingToolMessageTest : public ::testing::TestWithParam<Tool>
{
protected:
    void SetUp() override
    {
        ToolLocator::reset();
        ToolLocator::setPath(GetParam(), QString());
        ToolLocator::setMissingToolHandler([this](Tool tool, const QString& message) {
            QMutexLocker lock(&mutex);
            told.append({tool, message, QThread::currentThread() == QCoreApplication::instance()->thread()});
        });
    }

    void TearDown() override
    {
        // Nothing handed to the event loop may reach a later test's handler.
        QCoreApplication::processEvents();
        ToolLocator::setMissingToolHandler([](Tool, const QString&) {});
        ToolLocator::reset();
    }

    QList<Told> toldSoFar()
    {
        QMutexLocker lock(&mutex);
        return told;
    }

    QMutex mutex;
    QList<Told> told;
};

TEST_P(MissingToolMessageTest, ReadingThreadsHaveItToldOnceOnTheGuiThreadAndGoOn)
{
    const Tool tool = GetParam();
    QThreadPool readers;
    readers.setMaxThreadCount(4);
    QList<QFuture<ProcessResult>> reads;
    for (int i = 0; i < 8; ++i) {
        reads << QtConcurrent::run(&readers, [tool] {
            return ToolRunner::run(tool, {QStringLiteral("--version")}, ToolRunner::Manner::Blocking,
                                   OutputChannels::Separate);
        });
    }
    // The reads end without the event loop: no thread waits for the message.
    readers.waitForDone();
    for (const QFuture<ProcessResult>& read : std::as_const(reads)) {
        EXPECT_FALSE(read.result().started);
        EXPECT_EQ(read.result().errorText, ToolLocator::missingMessage(tool));
    }
    EXPECT_TRUE(toldSoFar().isEmpty()) << "told on a reading thread";

    EXPECT_TRUE(QTest::qWaitFor([&] { return !toldSoFar().isEmpty(); }, 2000));
    QTest::qWait(50);
    // And once only, also when the GUI thread finds it missing afterwards.
    EXPECT_FALSE(ToolRunner::run(tool, {QStringLiteral("--version")}, ToolRunner::Manner::Blocking,
                                 OutputChannels::Separate).started);
    const QList<Told> all = toldSoFar();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].tool, tool);
    EXPECT_EQ(all[0].message, ToolLocator::missingMessage(tool));
    EXPECT_TRUE(all[0].onGuiThread);
}

// A reset (a new path for the tool, or forgetting them all) comes before a message from before
// it arrives: that message is not told, and the next finding is told again.
TEST_P(MissingToolMessageTest, AMessageOvertakenByAResetIsNotToldAndTheNextFindingIs)
{
    const Tool tool = GetParam();
    const auto readOnAThread = [tool] {
        QThreadPool reader;
        QFuture<ProcessResult> read = QtConcurrent::run(&reader, [tool] {
            return ToolRunner::run(tool, {QStringLiteral("--version")}, ToolRunner::Manner::Blocking,
                                   OutputChannels::Separate);
        });
        reader.waitForDone();
        EXPECT_FALSE(read.result().started);
    };
    readOnAThread();
    ToolLocator::setPath(tool, QString());
    QTest::qWait(50);
    EXPECT_TRUE(toldSoFar().isEmpty());

    readOnAThread();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !toldSoFar().isEmpty(); }, 2000));
    QTest::qWait(50);
    ASSERT_EQ(toldSoFar().size(), 1);
    EXPECT_TRUE(toldSoFar()[0].onGuiThread);
}

TEST_P(MissingToolMessageTest, TheGuiThreadIsToldAtOnce)
{
    EXPECT_FALSE(ToolRunner::run(GetParam(), {QStringLiteral("--version")}, ToolRunner::Manner::Blocking,
                                 OutputChannels::Separate).started);
    const QList<Told> all = toldSoFar();
    ASSERT_EQ(all.size(), 1);
    EXPECT_TRUE(all[0].onGuiThread);
}

INSTANTIATE_TEST_SUITE_P(Tools, MissingToolMessageTest, ::testing::Values(Tool::ExifTool, Tool::MediaInfo),
                         [](const ::testing::TestParamInfo<Tool>& info) {
                             return ToolLocator::toolName(info.param).toStdString();
                         });

} // namespace
