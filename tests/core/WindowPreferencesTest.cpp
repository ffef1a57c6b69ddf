/*
 * Tests the settings window together with the preferences file it writes, the backup name rule,
 * the notice for a failed save and the restart question. Most tests share a fixture that gives
 * each a new window and no stored file. They work the controls and then look at
 * Settings::current(), at the shared target folder or at the bytes on disk. Dialogs and the quit
 * are replaced through static function hooks, which record what they were called with. Because the
 * hooks, the window and the file are all process-wide, each test depends on the cleanup after the
 * one before.
 */
#include "app/AppearanceTile.h"
#include "app/BackupNameRules.h"
#include "app/GlobalMethodes.h"
#include "app/MainWindowHooks.h"
#include "app/Preferences.h"
#include "app/PreferencesSaveNotice.h"
#include "app/RestartPrompt.h"
#include "app/Settings.h"
#include "app/WindowPreferences.h"
#include "platform/KnownFolders.h"
#include "platform/SwitchControl.h"
#include "platform/interfaceKit.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Gives each test a window in its state at creation, with no preferences file and with the main
// window's hooks reset.
class SettingsWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The file and the shared state go before the window is made, so that nothing left by an
        // earlier test can reach the new controls.
        QFile::remove(PreferencesFile::path());
        GlobalMethodes::resetModuleState();
        MainWindowHooks::reset();
        delete WindowPreferences::existing();
        w = WindowPreferences::instance();
    }
    void TearDown() override
    {
        // Many tests install lambdas that capture their own local variables by reference. They
        // have to be dropped here, as those variables are gone once the test body has returned.
        WindowPreferences::folderPicker = nullptr;
        WindowPreferences::restartQuestion = nullptr;
        WindowPreferences::quitApplication = nullptr;
        // A silent function is put in place instead of nullptr, so a save that fails later in the
        // run opens no box that waits for a click.
        PreferencesSaveNotice::showMessage = [](PreferencesSaveNotice::Moment, QWidget*, const QString&) {};
        delete WindowPreferences::existing();
        MainWindowHooks::reset();
        QFile::remove(PreferencesFile::path());
        GlobalMethodes::resetModuleState();
    }
    // Not owned through this pointer: the window is reached and deleted through
    // WindowPreferences::existing().
    WindowPreferences* w = nullptr;
};

TEST_F(SettingsWindow, StatesAtCreationAndWindowShape)
{
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Preferences"));
    EXPECT_EQ(w->size(), QSize(554, 589));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(interfaceKit::styleMask(w) & interfaceKit::FullSizeContentViewMask);
    EXPECT_TRUE(interfaceKit::titlebarAppearsTransparent(w));

    // Some values are compared with literals and others with a fresh snapshot, so a changed
    // snapshot default moves only the latter along.
    const SettingsSnapshot s = Settings::current();
    const SettingsSnapshot defaults;
    EXPECT_EQ(s.SwitchSaveToSameSolder, true);
    EXPECT_EQ(s.SwitchOptionsBackupPrefix, QStringLiteral("Original_"));
    EXPECT_EQ(s.SwitchOptionsBackupSuffix, QString());
    EXPECT_EQ(s.DisableVibrancy, true);
    EXPECT_EQ(s.showHorizontalDottedLines, false);
    EXPECT_EQ(s.appearanceMode, 2);
    EXPECT_EQ(s.showMediaInfoData, defaults.showMediaInfoData);
    EXPECT_EQ(s.SwitchPreserveDates, defaults.SwitchPreserveDates);

    // Layout points the other parts rely on.
    EXPECT_EQ(w->Canvas1()->geometry(), QRect(141, 39, 74, 71));
    EXPECT_EQ(w->Canvas3()->geometry(), QRect(337, 39, 74, 71));
    EXPECT_EQ(w->DisableVibrancy()->geometry(), QRect(477, 544, 42, 25));
    EXPECT_EQ(w->SwitchOptionsBackupPrefix()->geometry(), QRect(199, 303, 320, 22));
    EXPECT_TRUE(w->TextFieldSetTargetFolder()->isReadOnly());
    EXPECT_EQ(w->SwitchOptionsBackupPrefix()->placeholderText(), QStringLiteral("Prefix for backup file"));
    // Every control carries a name for assistive tools.
    for (QWidget* child : w->findChildren<QWidget*>())
        if (qobject_cast<QAbstractButton*>(child) || qobject_cast<QLineEdit*>(child))
            EXPECT_FALSE(child->accessibleName().isEmpty()) << child->objectName().toStdString();
}

// Settings::current() has to follow the controls at once, without a close or a save in between.
TEST_F(SettingsWindow, ReadersSeeTheControlsLive)
{
    w->showMediaInfoData()->setChecked(false);
    EXPECT_FALSE(Settings::current().showMediaInfoData);
    w->SwitchSaveToTargetFolder()->setChecked(true);
    EXPECT_TRUE(Settings::current().SwitchSaveToTargetFolder);
    // The two destinations exclude each other: switching one on has switched the other off.
    EXPECT_FALSE(Settings::current().SwitchSaveToSameSolder);
    // The hook answers in place of the main window. Its first value, false, is the one expected
    // back as RadioButtonOpenOneWindow.
    MainWindowHooks::readRadioPairs = [] { return std::optional<MainWindowHooks::RadioPairs>({false, true}); };
    EXPECT_FALSE(Settings::current().RadioButtonOpenOneWindow);
    // Both backup parts empty: writers use the default prefix.
    w->SwitchOptionsBackupPrefix()->setText(QString());
    EXPECT_EQ(Settings::current().SwitchOptionsBackupPrefix, QStringLiteral("Original_"));
}

TEST(BackupNameRules, FocusLossCases)
{
    struct Case
    {
        // The text of the field that lost the focus; the next member is the text of its neighbour.
        const char* own;
        const char* other;
        // True when the field that lost the focus is the prefix, which selects Original_ over
        // _Original as the fallback.
        bool prefix;
        const char* result;
    };
    // Slashes are removed first and emptiness is judged afterwards, so "/" beside an empty
    // neighbour becomes "" and then Original_. A neighbour holding a single space counts as
    // filled, so the own field may stay empty. From "../x" only the slash goes, which leaves
    // "..x".
    const Case cases[] = {
        {"", "", true, "Original_"},     {"", "", false, "_Original"}, {"", "x", true, ""},
        {"", " ", false, ""},            {"old_", "", true, "old_"},   {"a/b", "", true, "ab"},
        {"/", "", true, "Original_"},    {"/", "", false, "_Original"}, {"../x", "s", false, "..x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackupNameRules::afterFocusLost(QString::fromLatin1(c.own), QString::fromLatin1(c.other), c.prefix),
                  QString::fromLatin1(c.result))
            << c.own << " / " << c.other;
}

TEST_F(SettingsWindow, BackupFieldsApplyTheirRuleWhenTheyLoseFocus)
{
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // Focus events reach only the widgets of the active window. Without them the rule would not
    // run and the texts would stay as typed.
    w->activateWindow();
    w->SwitchOptionsBackupPrefix()->setFocus();
    w->SwitchOptionsBackupPrefix()->setText(QString());
    w->SwitchOptionsBackupSuffix()->setFocus(); // the prefix loses the focus
    EXPECT_EQ(w->SwitchOptionsBackupPrefix()->text(), QStringLiteral("Original_"));

    // The rule waits for the loss of focus, so the slash stays in the field until the prefix takes
    // the focus on the next line.
    w->SwitchOptionsBackupSuffix()->setText(QStringLiteral("sub/_old"));
    w->SwitchOptionsBackupPrefix()->setFocus();
    EXPECT_EQ(w->SwitchOptionsBackupSuffix()->text(), QStringLiteral("sub_old"));
    w->hide();
}

TEST_F(SettingsWindow, SetTargetFolderButton)
{
    QTemporaryDir chosen;
    w->setTargetFolder(QStringLiteral("/before"));
    // An empty path is what a cancelled folder dialog gives. Both the shared value and the field
    // must then keep the earlier folder.
    WindowPreferences::folderPicker = [](QWidget*) { return QString(); };
    w->PushButton1()->click();
    EXPECT_EQ(GlobalMethodes::SettargetFolder, QStringLiteral("/before"));
    EXPECT_EQ(w->TextFieldSetTargetFolder()->text(), QStringLiteral("/before"));

    WindowPreferences::folderPicker = [&](QWidget*) { return chosen.path(); };
    w->PushButton1()->click();
    EXPECT_EQ(GlobalMethodes::SettargetFolder, chosen.path());
    EXPECT_EQ(w->TextFieldSetTargetFolder()->text(), chosen.path());
    EXPECT_TRUE(w->SwitchSaveToSameSolder()->isChecked()); // the choice of destination is untouched
}

TEST_F(SettingsWindow, SaveToTargetFolderFillsAnEmptyFieldOnly)
{
    w->SwitchSaveToTargetFolder()->click();
    EXPECT_EQ(GlobalMethodes::SettargetFolder, KnownFolders::pictures());
    EXPECT_EQ(w->TextFieldSetTargetFolder()->text(), KnownFolders::pictures());

    // Goes back to the other destination first, so that the second click is a real change again
    // and would fill the field if the folder were not kept.
    w->SwitchSaveToSameSolder()->click();
    w->setTargetFolder(QStringLiteral("/kept"));
    w->SwitchSaveToTargetFolder()->click();
    EXPECT_EQ(GlobalMethodes::SettargetFolder, QStringLiteral("/kept"));
}

// The switch acts on its state, whoever changed it: the loaded preferences, a click, the keyboard.
TEST_F(SettingsWindow, VibrancySwitchActsOnEveryChangeOfItsState)
{
    QList<bool> shown;
    // Records the visibility that is asked for, which is the opposite of the switch: switched on
    // means vibrancy hidden.
    MainWindowHooks::setVibrancyVisible = [&](bool v) { shown << v; };
    // The switch is already on in a new window, so setting it on again is no change and must not
    // reach the hook.
    w->DisableVibrancy()->setChecked(true); // no change: no action
    EXPECT_TRUE(shown.isEmpty());
    w->DisableVibrancy()->setChecked(false); // as the preferences are loaded
    w->DisableVibrancy()->click(); // the user turns it on
    w->DisableVibrancy()->click(); // and off again
    EXPECT_EQ(shown, (QList<bool>{true, false, true}));
}

TEST_F(SettingsWindow, ClosingWritesTheFileAndOnlyHides)
{
    w->show();
    w->showHorizontalDottedLines()->setChecked(true);
    // close() returns false because the window does not accept the close event and hides itself
    // instead. The object and the states of its controls therefore live on for the next show.
    EXPECT_FALSE(w->close());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(WindowPreferences::existing(), w);
    QFile f(PreferencesFile::path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("<key>showHorizontalDottedLines 1</key>"));
    // Shown again: the same states.
    w->show();
    EXPECT_TRUE(w->showHorizontalDottedLines()->isChecked());
    w->hide();
}

TEST_F(SettingsWindow, TilesChooseTheAppearance)
{
    struct Step
    {
        // A pointer to the getter, so that the table names the tile and the tile itself is fetched
        // from the window at each step.
        AppearanceTile* (WindowPreferences::*tile)() const;
        int expectedMode;
        bool prompted;
    };
    int prompts = 0;
    // Starts at a value that no step expects, so a question that was never asked cannot pass for a
    // right answer.
    int modeWhenAsked = -1;
    WindowPreferences::restartQuestion = [&](QWidget*) {
        ++prompts;
        modeWhenAsked = w->appearanceMode();
        // The answer is no, so the run goes on while the new mode stays chosen.
        return false;
    };
    // The steps build on each other, starting from mode 2 of a new window: 2, 1, 2, 0, 0. Only the
    // three real changes ask the question.
    const Step steps[] = {
        {&WindowPreferences::Canvas3, 2, false}, // already selected: nothing
        {&WindowPreferences::Canvas2, 1, true},
        {&WindowPreferences::Canvas3, 2, true}, // from dark to automatic
        {&WindowPreferences::Canvas1, 0, true},
        {&WindowPreferences::Canvas1, 0, false},
    };
    w->show();
    for (const Step& s : steps) {
        const int before = prompts;
        AppearanceTile* tile = (w->*s.tile)();
        QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(10, 10));
        // Released outside the tile: still chooses it.
        QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(200, 200));
        EXPECT_EQ(w->appearanceMode(), s.expectedMode);
        EXPECT_EQ(prompts - before, s.prompted ? 1 : 0);
        if (s.prompted)
            EXPECT_EQ(modeWhenAsked, s.expectedMode); // the frame has moved before the question
    }
    w->hide();
}

TEST_F(SettingsWindow, TileFrameMarksTheCurrentValue)
{
    w->setAppearanceMode(1);
    const QImage dark = w->Canvas2()->grab().toImage();
    const QImage light = w->Canvas1()->grab().toImage();
    const QColor frame(AppearanceTile::FrameColour);
    // Looks along the second pixel row only, where the frame's upper edge is expected. One pixel
    // of exactly the frame's colour is enough.
    auto hasFrame = [&](const QImage& img) {
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, 1) == frame)
                return true;
        return false;
    };
    EXPECT_TRUE(hasFrame(dark));
    EXPECT_FALSE(hasFrame(light));
}

TEST_F(SettingsWindow, QuitNowWritesTheNewValueBeforeQuitting)
{
    int quits = 0;
    QByteArray fileAtQuit;
    WindowPreferences::restartQuestion = [](QWidget*) { return true; };
    // The file is read inside the quit itself, so the test fails if the new value is written only
    // afterwards. With no file the bytes stay empty and the check for the key fails.
    WindowPreferences::quitApplication = [&] {
        ++quits;
        QFile f(PreferencesFile::path());
        if (f.open(QIODevice::ReadOnly))
            fileAtQuit = f.readAll();
    };
    w->Canvas2_MouseUp();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(fileAtQuit.contains("<key>appearanceMode 1</key>"));
}

// What each moment told, and to which window.
struct Told
{
    PreferencesSaveNotice::Moment moment;
    QWidget* parent;
    QString text;
};

// A missing file gives "(none)", so it cannot be mistaken for an empty one when contents are
// compared.
QByteArray fileBytes()
{
    QFile f(PreferencesFile::path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

// Only the preferences file is left in its folder: no hidden half of a write.
QStringList filesBesideThePreferences()
{
    // QDir::Files alone leaves out names that begin with a dot, which would hide a leftover
    // temporary file of that kind.
    return QDir(QFileInfo(PreferencesFile::path()).absolutePath()).entryList(QDir::Files | QDir::Hidden);
}

// The file cannot be written (a full disk stops the write as a size limit does): every close of
// the window says so once, with the reason, and the earlier file stays as it was.
TEST_F(SettingsWindow, ClosingOnAFullDiskTellsWhyEveryTimeAndKeepsTheEarlierFile)
{
    QList<Told> told;
    PreferencesSaveNotice::showMessage = [&](PreferencesSaveNotice::Moment m, QWidget* parent, const QString& text) {
        told.append({m, parent, text});
        EXPECT_TRUE(w->isVisible()); // the window it speaks of is still there
    };
    w->show();
    ASSERT_FALSE(w->close());
    const QByteArray earlier = fileBytes();
    ASSERT_TRUE(earlier.contains("<key>showHorizontalDottedLines 0</key>"));
    w->show();
    w->showHorizontalDottedLines()->setChecked(true);
    // The size of the whole file about to be written. A limit of one byte less stops the write at
    // its very last byte, the case closest to success.
    const qint64 needed = PreferencesFile::compose(Settings::current(), GlobalMethodes::SettargetFolder).size();

    for (const qint64 limit : {qint64(0), qint64(100), needed - 1}) {
        SCOPED_TRACE(limit);
        told.clear();
        // The close of the previous round hid the window, and the notice is expected while it is
        // still visible.
        w->show();
        bool refused = false;
        // Only the close runs under the limit, and its result is carried out in a variable so that
        // the checks run with the limit lifted.
        TestSupport::underFileSizeLimit(limit, [&] { refused = !w->close(); });
        EXPECT_TRUE(refused);
        EXPECT_FALSE(w->isVisible());
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told.first().moment, PreferencesSaveNotice::Moment::SettingsClosed);
        EXPECT_EQ(told.first().parent, w);
        EXPECT_EQ(told.first().text, QStringLiteral("Your preferences could not be saved.\n\nFile too large. "
                                                    "The preferences saved before are kept."));
        EXPECT_EQ(fileBytes(), earlier);
        EXPECT_EQ(filesBesideThePreferences(), QStringList{QFileInfo(PreferencesFile::path()).fileName()});
    }

    // With room again the next close writes, silently.
    told.clear();
    w->show();
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(told.isEmpty());
    EXPECT_TRUE(fileBytes().contains("<key>showHorizontalDottedLines 1</key>"));
}

TEST_F(SettingsWindow, AFirstWriteThatFailsSaysNothingOfAnEarlierFile)
{
    QStringList texts;
    PreferencesSaveNotice::showMessage = [&](PreferencesSaveNotice::Moment, QWidget*, const QString& text) {
        texts << text;
    };
    // With no earlier file the text must end after the reason, as the sentence about kept
    // preferences would be untrue.
    ASSERT_FALSE(QFileInfo::exists(PreferencesFile::path()));
    w->show();
    TestSupport::underFileSizeLimit(0, [&] { w->close(); });
    EXPECT_EQ(texts, QStringList{QStringLiteral("Your preferences could not be saved.\n\nFile too large.")});
    EXPECT_FALSE(QFileInfo::exists(PreferencesFile::path()));
    EXPECT_TRUE(filesBesideThePreferences().isEmpty());
}

// "Quit Quorvel now" writes the file and the quit writes it again: on a full disk the user, who
// asked for one thing, is told once, and the quit still comes.
TEST_F(SettingsWindow, AnAcceptedRestartOnAFullDiskTellsOnceAndStillQuits)
{
    w->show();
    ASSERT_FALSE(w->close());
    const QByteArray earlier = fileBytes();
    QList<Told> told;
    PreferencesSaveNotice::showMessage = [&](PreferencesSaveNotice::Moment m, QWidget* parent, const QString& text) {
        told.append({m, parent, text});
    };
    int quits = 0;
    WindowPreferences::restartQuestion = [](QWidget*) { return true; };
    WindowPreferences::quitApplication = [&] {
        ++quits;
        // Repeats the save that a real quit makes, still under the size limit, so a second failure
        // follows the one from the restart. It must add no second message.
        PreferencesSaveNotice::save(PreferencesSaveNotice::Moment::Quit, nullptr); // as the quit does
    };
    w->show();
    TestSupport::underFileSizeLimit(100, [&] { w->Canvas2_MouseUp(); });
    EXPECT_EQ(quits, 1);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first().moment, PreferencesSaveNotice::Moment::Restart);
    EXPECT_EQ(told.first().parent, w);
    EXPECT_TRUE(told.first().text.startsWith(QStringLiteral("Your preferences could not be saved.\n\n")));
    EXPECT_EQ(fileBytes(), earlier);

    // The next thing the user does is an attempt of its own, told again.
    told.clear();
    // The silence lasts only for that one quit: a failure at a later close is reported again.
    TestSupport::underFileSizeLimit(100, [&] { w->close(); });
    EXPECT_EQ(told.size(), 1);
}

// The box itself: the program's title, the text as given, an OK button, and at quit it does not
// wait for ever.
TEST(PreferencesSaveNotice, TheBoxShowsTheTextAndClosesItselfWhenAskedTo)
{
    const QString text = QStringLiteral("Your preferences could not be saved.\n\nNo space left on device.");
    QString shownText, shownTitle;
    QStringList buttons;
    // showBox() blocks until the box is gone, so the look at the box is queued beforehand and runs
    // inside the box's own event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        shownTitle = box->windowTitle();
        for (QAbstractButton* b : box->buttons())
            buttons << b->text().remove(QLatin1Char('&'));
    });
    QElapsedTimer clock;
    clock.start();
    PreferencesSaveNotice::showBox(nullptr, text, 300);
    // The box is asked to close after 300 ms. The lower bound leaves 50 ms of room because Qt's
    // timers may fire slightly early.
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_EQ(shownText, text);
    EXPECT_EQ(shownTitle, QStringLiteral("Quorvel"));
    EXPECT_EQ(buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(RestartPrompt, TextsAndBothAnswers)
{
    // The box is made without a parent, so the test has to own and delete it.
    std::unique_ptr<QMessageBox> box(RestartPrompt::create(nullptr));
    EXPECT_EQ(box->text(), QStringLiteral("Quorvel must restart to apply the changes."));
    EXPECT_TRUE(box->informativeText().isEmpty());
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    QStringList captions;
    for (QAbstractButton* b : box->buttons())
        captions << b->text().remove(QLatin1Char('&'));
    // The order of the buttons in a message box depends on the platform, so the captions are
    // sorted before they are compared.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Quit Quorvel now")}));

    for (const bool quit : {true, false}) {
        // ask() blocks in the same way, so the click is scheduled first. The buttons are found by
        // object name, which does not depend on their captions.
        QTimer::singleShot(50, [quit] {
            auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            shown->findChild<QPushButton*>(quit ? QStringLiteral("QuitButton") : QStringLiteral("CancelButton"))->click();
        });
        EXPECT_EQ(RestartPrompt::ask(nullptr), quit);
    }
}

} // namespace
