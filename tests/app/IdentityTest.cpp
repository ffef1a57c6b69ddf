/*
 * Checks the version, names and absolute executable path of the application object, which must
 * already exist when the test runs because the test does not create one.
 */
#include "app/App.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(Identity, ApplicationObjectCarriesTheVersionAndCompany)
{
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral("1.1.2"));
    EXPECT_EQ(App::versionText(), QStringLiteral("1.1.2"));
    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Brenmoor"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("com.brenmoor.quorvel"));
    ASSERT_NE(App::instance(), nullptr);
    EXPECT_TRUE(QFileInfo(App::executableFile()).isAbsolute());
}
