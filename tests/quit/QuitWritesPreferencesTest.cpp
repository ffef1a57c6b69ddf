// The quit's write of the preferences on a full disk. Each test quits the application, so each
// needs a run of its own (CTest gives it one).
#include "app/App.h"
#include "app/Preferences.h"
#include "app/PreferencesSaveNotice.h"
#include "app/WindowPreferences.h"
#include "platform/SwitchControl.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using Moment = PreferencesSaveNotice::Moment;

class QuitOnAFullDisk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (App::isQuitting())
            GTEST_SKIP() << "an earlier test of this run has quit; run each test alone";
        QFile::remove(PreferencesFile::path());
        prefs = WindowPreferences::instance();
        prefs->show();
        ASSERT_FALSE(prefs->close()); // the earlier file, written with room to spare
        QFile f(PreferencesFile::path());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        earlier = f.readAll();
        ASSERT_FALSE(earlier.isEmpty());
        PreferencesSaveNotice::showMessage = [this](Moment m, QWidget*, const QString& text) {
            told.append({m, text});
            quittingWhenTold = App::isQuitting();
            otherWindowOpenWhenTold = other.isVisible();
        };
        other.setObjectName(QStringLiteral("AnotherWindow"));
        other.show();
    }

    QByteArray fileNow() const
    {
        QFile f(PreferencesFile::path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    WindowPreferences* prefs = nullptr;
    QWidget other;
    QByteArray earlier;
    QList<QPair<Moment, QString>> told;
    bool quittingWhenTold = false;
    bool otherWindowOpenWhenTold = true;
};

TEST_F(QuitOnAFullDisk, TheQuitTellsOnceThatTheSettingsWereNotSavedAndQuits)
{
    prefs->showHorizontalDottedLines()->setChecked(true);
    TestSupport::underFileSizeLimit(100, [] { App::requestQuit(); });
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first().first, Moment::Quit); // the box that closes itself
    EXPECT_EQ(told.first().second, QStringLiteral("Your preferences could not be saved.\n\nFile too large. The "
                                                  "preferences saved before are kept."));
    EXPECT_TRUE(quittingWhenTold);
    EXPECT_FALSE(otherWindowOpenWhenTold); // told after every window had closed
    EXPECT_TRUE(App::isQuitting());
    EXPECT_EQ(fileNow(), earlier);
}

TEST_F(QuitOnAFullDisk, AnAcceptedRestartTellsOnceForItsWriteAndTheQuitsWrite)
{
    WindowPreferences::restartQuestion = [](QWidget*) { return true; };
    prefs->show();
    TestSupport::underFileSizeLimit(100, [this] { prefs->Canvas2_MouseUp(); });
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first().first, Moment::Restart);
    EXPECT_FALSE(quittingWhenTold); // before the quit, in the settings window
    EXPECT_TRUE(App::isQuitting());
    EXPECT_FALSE(other.isVisible());
    EXPECT_EQ(fileNow(), earlier);
    WindowPreferences::restartQuestion = nullptr;
}

} // namespace
