#pragma once

#include "platform/ExifToolPool.h"
#include "platform/RunningExifTool.h"
#include "platform/ToolLocator.h"
#include "support/TestSupport.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The real ExifTool found as the app finds it, and a picture to run it on. The way ExifTool runs
// (kept or one-shot) and the kept process's limits are the test's to change: they are put back
// afterwards, so the next test runs as the test main set it up.
class RealExifToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!TestSupport::hasRealExifTool())
            GTEST_SKIP() << "exiftool not installed";
        ASSERT_TRUE(dir.isValid());
        ToolLocator::reset();
        ToolLocator::setPath(Tool::ExifTool, QStandardPaths::findExecutable(QStringLiteral("exiftool")));
        savedMode = ExifToolPool::mode();
        savedLimits = RunningExifTool::limits();
        picture = TestSupport::makeImage(dir.filePath(QStringLiteral("picture.jpg")));
        ASSERT_FALSE(picture.isEmpty());
    }

    void TearDown() override
    {
        RunningExifTool::setLimits(savedLimits);
        ExifToolPool::setMode(savedMode);
        ToolLocator::reset();
    }

    QTemporaryDir dir;
    QString picture;

private:
    ExifToolPool::Mode savedMode = ExifToolPool::Mode::OneShot;
    RunningExifTool::Limits savedLimits;
};
