// What a writing run came to when ExifTool did not get to print its report.
#include "batch/ExifToolRun.h"

#include <gtest/gtest.h>

TEST(ExifToolRun, ToolThatDidNotStartFails)
{
    ProcessResult result;
    result.started = false;
    result.errorText = QStringLiteral("ExifTool was not found.");
    const ExifToolOutcome o = ExifToolRun::outcomeOf(result);
    EXPECT_TRUE(o.failed);
    EXPECT_EQ(o.message, QStringLiteral("ExifTool was not found."));

    ProcessResult crashed;
    crashed.started = true;
    crashed.crashed = true;
    crashed.exitCode = 0;
    EXPECT_TRUE(ExifToolRun::outcomeOf(crashed).failed);
}
