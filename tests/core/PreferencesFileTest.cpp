// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "app/BackupNameRules.h"
#include "app/GlobalMethodes.h"
#include "app/MainWindowHooks.h"
#include "app/Preferences.h"
#include "app/WindowPreferences.h"
#include "platform/KnownFolders.h"
#include "platform/SwitchControl.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Entries as the file lays them out: one "<key>name value</key>" per line, CR after each.
QString entries(std::initializer_list<const char*> keyAndValues)
{
    // No false lines are added between entries, so the reader has to manage without them. A blank
    // at the end of an entry is kept, and it matters: a key name followed by a blank holds an
    // empty value, while a bare key name holds none.
    QString out;
    for (const char* entry : keyAndValues)
        out += QStringLiteral("<key>") + QString::fromUtf8(entry) + QStringLiteral("</key>") + QChar(13);
    return out;
}

// Builds the whole expected file for first-start settings, 36 lines with the target entry. The
// caller passes the target already escaped, since it is put between the tags as it is.
QString goldenWithTarget(const QString& escapedTarget)
{
    // Text entries (prefix, suffix, target folder) stand alone, while each number entry is
    // followed by a false line whatever its value is. The order is part of the expected layout, as
    // the result is compared as one string.
    const char* lines[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"><plist version=\"1.0\"><dict>",
        "<key>SwitchOptionsAllwaysBackup 1</key>", " <false/>",
        "<key>SwitchOptionsBackupPrefix Original_</key>",
        "<key>SwitchOptionsBackupSuffix </key>",
        "<key>showHorizontalDottedLines 0</key>", " <false/>",
        "<key>showMediaInfoData 1</key>", " <false/>",
        "<key>ChangeColorWhenEdited 1</key>", " <false/>",
        "<key>SwitchPreserveDates 1</key>", " <false/>",
        "<key>DisableVibrancy 0</key>", " <false/>",
        "<key>AnimatedMapView 1</key>", " <false/>",
        "TARGET",
        "<key>SwitchSaveToSameFolder 1</key>", " <false/>",
        "<key>SwitchSaveToTargetFolder 0</key>", " <false/>",
        "<key>SwitchAlwaysaskfordestinationfolder 0</key>", " <false/>",
        "<key>SwitchShowInFinder 1</key>", " <false/>",
        "<key>RadioButtonOpenOneWindow 1</key>", " <false/>",
        "<key>RadioButtonOpenSeperateWindows 0</key>", " <false/>",
        "<key>RadioButtonInfoOpenOneWindow 1</key>", " <false/>",
        "<key>appearanceMode 2</key>", " <false/>",
        "</dict>", "</plist>",
    };
    QString out;
    for (const char* l : lines) {
        QString line = QString::fromLatin1(l);
        // Only a line that is exactly the marker is replaced, so the target entry keeps its fixed
        // place between AnimatedMapView and the save-to switches.
        if (line == QLatin1String("TARGET"))
            line = QStringLiteral("<key>TextFieldSetTargetFolder ") + escapedTarget + QStringLiteral("</key>");
        out += line + QChar(13);
    }
    return out;
}

// The settings a first start has after loading no file (the vibrancy switch is turned off).
SettingsSnapshot firstStart()
{
    SettingsSnapshot s;
    // Set by hand because compose writes what the snapshot holds, and the golden text expects
    // DisableVibrancy 0.
    s.DisableVibrancy = false;
    return s;
}

TEST(PreferencesFile, GoldenLayoutOfAFirstStart)
{
    // The path has no character that needs escaping, so the same text serves as input and as
    // expected entry.
    const QByteArray file = PreferencesFile::compose(firstStart(), QStringLiteral("/home/me/Pictures"));
    EXPECT_EQ(QString::fromUtf8(file), goldenWithTarget(QStringLiteral("/home/me/Pictures")));
    // CR is the only line end: one for each of the 36 lines, the last included.
    EXPECT_EQ(file.count('\r'), 36);
    EXPECT_EQ(file.count('\n'), 0);
    // These bytes are the UTF-8 byte order mark; the XML declaration has to come first.
    EXPECT_FALSE(file.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(file.endsWith("</plist>\r"));

    // No stored target folder: the entry is left out.
    const QByteArray without = PreferencesFile::compose(firstStart(), QString());
    // One line fewer than above, because the target entry has no false line that would go with it.
    EXPECT_EQ(without.count('\r'), 35);
    EXPECT_FALSE(without.contains("TextFieldSetTargetFolder"));
}

TEST(PreferencesFile, TextValuesAreEscapedAndTrimmed)
{
    SettingsSnapshot s = firstStart();
    // Blanks at the ends are dropped before the markup characters are encoded, so the ampersand
    // and the less-than sign become references and nothing else changes.
    s.SwitchOptionsBackupPrefix = QStringLiteral("  a&b<c ");
    s.SwitchOptionsBackupSuffix = QStringLiteral("_old");
    // A path goes through two steps: shell escaping puts a backslash before blanks and special
    // characters, then encoding replaces the ampersand and less-than sign. The backslash therefore
    // stands before the whole reference, and the greater-than sign keeps only its backslash.
    const QString text = QString::fromUtf8(PreferencesFile::compose(s, QStringLiteral("/p/My <Photos> & co")));
    EXPECT_TRUE(text.contains(QStringLiteral("<key>SwitchOptionsBackupPrefix a&amp;b&lt;c</key>\r")));
    EXPECT_TRUE(text.contains(QStringLiteral("<key>SwitchOptionsBackupSuffix _old</key>\r")));
    EXPECT_TRUE(text.contains(
        QStringLiteral("<key>TextFieldSetTargetFolder /p/My\\ \\&lt;Photos\\>\\ \\&amp;\\ co</key>\r")));
}

TEST(PreferencesFile, ReaderCaseTable)
{
    // One row feeds a text to the reader and checks the snapshot that comes out. A check looks
    // only at the settings its row is about; the first row alone covers the full set of defaults.
    struct Case
    {
        const char* name;
        QString text;
        std::function<void(const SettingsSnapshot&)> check;
    };
    const Case cases[] = {
        {"missing file gives every default", QString(),
         [](const SettingsSnapshot& s) {
             // An empty text is read like a file without entries, so these values are also what an
             // entry left out of a real file falls back to.
             EXPECT_TRUE(s.SwitchOptionsAllwaysBackup);
             EXPECT_EQ(s.SwitchOptionsBackupPrefix, QStringLiteral("Original_"));
             EXPECT_EQ(s.SwitchOptionsBackupSuffix, QString());
             EXPECT_FALSE(s.showHorizontalDottedLines);
             EXPECT_TRUE(s.showMediaInfoData);
             EXPECT_TRUE(s.ChangeColorWhenEdited);
             EXPECT_TRUE(s.SwitchPreserveDates);
             EXPECT_FALSE(s.DisableVibrancy);
             EXPECT_TRUE(s.AnimatedMapView);
             EXPECT_TRUE(s.SwitchSaveToSameSolder);
             EXPECT_FALSE(s.SwitchSaveToTargetFolder);
             EXPECT_FALSE(s.SwitchAlwaysaskfordestinationfolder);
             EXPECT_TRUE(s.SwitchShowInFinder);
             EXPECT_TRUE(s.RadioButtonOpenOneWindow);
             EXPECT_TRUE(s.RadioButtonInfoOpenOneWindow);
             EXPECT_EQ(s.appearanceMode, 2);
         }},
        {"each value that differs from its default",
         entries({"SwitchOptionsAllwaysBackup 0", "showHorizontalDottedLines 1", "showMediaInfoData 0",
                  "ChangeColorWhenEdited 0", "SwitchPreserveDates 0", "DisableVibrancy 1", "AnimatedMapView 0",
                  "SwitchShowInFinder 0", "RadioButtonOpenOneWindow 0", "RadioButtonInfoOpenOneWindow 0",
                  "appearanceMode 1"}),
         [](const SettingsSnapshot& s) {
             // Each value here is the opposite of the default in the first row, so a key the
             // reader failed to recognise would show up as the default.
             EXPECT_FALSE(s.SwitchOptionsAllwaysBackup);
             EXPECT_TRUE(s.showHorizontalDottedLines);
             EXPECT_FALSE(s.showMediaInfoData);
             EXPECT_FALSE(s.ChangeColorWhenEdited);
             EXPECT_FALSE(s.SwitchPreserveDates);
             EXPECT_TRUE(s.DisableVibrancy);
             EXPECT_FALSE(s.AnimatedMapView);
             EXPECT_FALSE(s.SwitchShowInFinder);
             EXPECT_FALSE(s.RadioButtonOpenOneWindow);
             EXPECT_FALSE(s.RadioButtonInfoOpenOneWindow);
             EXPECT_EQ(s.appearanceMode, 1);
         }},
        {"letter case is ignored",
         entries({"disablevibrancy 1", "APPEARANCEMODE 0", "showmediainfodata 0"}),
         [](const SettingsSnapshot& s) {
             // All three values differ from their defaults, so a key that was skipped because of
             // its case would be noticed.
             EXPECT_TRUE(s.DisableVibrancy);
             EXPECT_EQ(s.appearanceMode, 0);
             EXPECT_FALSE(s.showMediaInfoData);
         }},
        {"other digits read as follow the system", QStringLiteral("<key>appearanceMode 7</key>"),
         [](const SettingsSnapshot& s) { EXPECT_EQ(s.appearanceMode, 2); }},
        {"target folder selected", entries({"SwitchSaveToTargetFolder 1", "SwitchSaveToSameFolder 0"}),
         [](const SettingsSnapshot& s) {
             // The three destination switches are a choice of one. With target 1 and same folder
             // 0, the ask switch has no entry and has to come out off.
             EXPECT_TRUE(s.SwitchSaveToTargetFolder);
             // The key in the file ends in SameFolder while the field ends in SameSolder; both
             // spellings are in use and have to be kept as a pair.
             EXPECT_FALSE(s.SwitchSaveToSameSolder);
             EXPECT_FALSE(s.SwitchAlwaysaskfordestinationfolder);
         }},
        {"ask selected",
         entries({"SwitchSaveToTargetFolder 0", "SwitchSaveToSameFolder 0", "SwitchAlwaysaskfordestinationfolder 1"}),
         [](const SettingsSnapshot& s) {
             EXPECT_TRUE(s.SwitchAlwaysaskfordestinationfolder);
             EXPECT_FALSE(s.SwitchSaveToSameSolder);
             EXPECT_FALSE(s.SwitchSaveToTargetFolder);
         }},
        {"stored empty prefix stays empty beside a suffix",
         entries({"SwitchOptionsBackupPrefix ", "SwitchOptionsBackupSuffix _bak"}),
         [](const SettingsSnapshot& s) {
             // The blank after the key name marks a stored, empty value. It is accepted because
             // the suffix still gives the backup name something of its own.
             EXPECT_EQ(s.SwitchOptionsBackupPrefix, QString());
             EXPECT_EQ(s.SwitchOptionsBackupSuffix, QStringLiteral("_bak"));
         }},
        {"nothing between key and end tag keeps Original_",
         entries({"SwitchOptionsBackupPrefix", "SwitchOptionsBackupSuffix _bak"}),
         [](const SettingsSnapshot& s) { EXPECT_EQ(s.SwitchOptionsBackupPrefix, QStringLiteral("Original_")); }},
        {"both parts empty fall back to Original_",
         entries({"SwitchOptionsBackupPrefix ", "SwitchOptionsBackupSuffix "}),
         [](const SettingsSnapshot& s) {
             // The fallback looks at both parts together: an empty prefix alone is kept, as two
             // rows above, but with an empty suffix as well the prefix returns to its default.
             EXPECT_EQ(s.SwitchOptionsBackupPrefix, QStringLiteral("Original_"));
             EXPECT_EQ(s.SwitchOptionsBackupSuffix, QString());
         }},
        {"escaped text values decode; slashes never reach a name",
         entries({"SwitchOptionsBackupPrefix  a&amp;b&lt;c ", "SwitchOptionsBackupSuffix x/y"}),
         [](const SettingsSnapshot& s) {
             // The extra blanks around the stored prefix are trimmed and its references decoded.
             // The slash is taken out rather than replaced, so x/y becomes xy.
             EXPECT_EQ(s.SwitchOptionsBackupPrefix, QStringLiteral("a&b<c"));
             EXPECT_EQ(s.SwitchOptionsBackupSuffix, QStringLiteral("xy"));
         }},
        {"LF, CRLF and CR each end a line",
         QStringLiteral("<key>DisableVibrancy 1</key>\n <false/>\r\n<key>AnimatedMapView 0</key>\r<key>appearanceMode 0</key>"),
         [](const SettingsSnapshot& s) {
             // The three entries are ended by LF, by CR and by nothing at all, with a CRLF after
             // the false line in between, so the last entry needs no line end.
             EXPECT_TRUE(s.DisableVibrancy);
             EXPECT_FALSE(s.AnimatedMapView);
             EXPECT_EQ(s.appearanceMode, 0);
         }},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since all rows share the same lines.
        SCOPED_TRACE(c.name);
        c.check(PreferencesFile::parse(c.text).settings);
    }
}

TEST(PreferencesFile, TargetFolderResolution)
{
    QTemporaryDir dir;
    // Blanks, angle brackets, an ampersand, quotes and a dollar sign in one name exercise both the
    // shell escaping and the markup encoding.
    const QString odd = dir.filePath(QStringLiteral("a <b> & 'c' $d"));
    // The folder has to exist, because the reader replaces a stored folder that is gone with
    // Pictures.
    ASSERT_TRUE(QDir().mkpath(odd));
    struct Case
    {
        const char* name;
        QString text;
        // An empty optional means that no folder was stored, which is not the same as a stored
        // folder that could not be used and was replaced by Pictures.
        std::optional<QString> expected;
    };
    // Same order as in compose: shell escaping inside, markup encoding outside. The reader has to
    // undo them the other way round.
    const QString escaped = PreferencesFile::encodeText(PreferencesFile::shellEscape(odd));
    // The first row expects the canonical path, since the temporary folder may be reached through
    // a symbolic link and the reader returns the resolved form.
    const Case cases[] = {
        {"existing folder with odd characters",
         QStringLiteral("<key>TextFieldSetTargetFolder ") + escaped + QStringLiteral("</key>"), QFileInfo(odd).canonicalFilePath()},
        {"deleted folder gives Pictures", QStringLiteral("<key>TextFieldSetTargetFolder /no/such/folder</key>"),
         KnownFolders::pictures()},
        {"relative value gives Pictures", QStringLiteral("<key>TextFieldSetTargetFolder folder</key>"),
         KnownFolders::pictures()},
        {"missing entry stores nothing", QStringLiteral("<key>appearanceMode 1</key>"), std::nullopt},
        {"blank value stores nothing", QStringLiteral("<key>TextFieldSetTargetFolder   </key>"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PreferencesFile::parse(c.text).targetFolder, c.expected);
    }
}

TEST(PreferencesFile, EscapingRoundTrips)
{
    // The third value looks like a reference already. Its ampersand must be encoded too, or
    // decoding would turn the text into a less-than sign.
    const QString values[] = {QStringLiteral("/plain/path"), QStringLiteral("/a b/c\\d/e'f\"g"),
                              QStringLiteral("&lt; literally"), QStringLiteral("x<y&z"), QString()};
    for (const QString& v : values) {
        // Each pair of functions is tested alone here; the null string at the end of the list
        // covers empty input for both.
        EXPECT_EQ(PreferencesFile::shellUnescape(PreferencesFile::shellEscape(v)), v);
        EXPECT_EQ(PreferencesFile::decodeText(PreferencesFile::encodeText(v)), v);
        // A raw less-than sign could form an end tag inside a value and cut the entry short.
        EXPECT_FALSE(PreferencesFile::encodeText(v).contains(QLatin1Char('<')));
    }
    // A value without "&" reads exactly as written.
    EXPECT_EQ(PreferencesFile::decodeText(QStringLiteral("a;lt;b")), QStringLiteral("a;lt;b"));
}

// A backup part is read back as it was written, and writing what was read gives the same file:
// a part made of a line break used to be written empty and come back as "Original_".
TEST(PreferencesFile, BackupPartsReadBackExactlyAsWritten)
{
    struct Case
    {
        const char* name;
        // What the user's settings contain before composing.
        QString prefix, suffix;      // as the settings hold them
        // These differ from the input only where a rule applies: plain blanks at the ends are
        // trimmed, slashes dropped, and two empty parts replaced. Tabs, line breaks and no-break
        // spaces at the ends are not blanks in this sense and survive.
        QString readPrefix, readSuffix; // as they are written and read back
    };
    const Case cases[] = {
        {"line feed", "\n", "", "\n", ""},
        {"carriage return and line feed", "\r\n", "x", "\r\n", "x"},
        {"tab at the ends", "\tp\t", "", "\tp\t", ""},
        {"no-break space at the ends", QString::fromUtf8("\u00A0p\u00A0"), "", QString::fromUtf8("\u00A0p\u00A0"), ""},
        {"blanks at the ends go, inner ones stay", "  a b ", " _old ", "a b", "_old"},
        {"blank inside a line-break part", "\n \n", "", "\n \n", ""},
        {"a reference written literally", "&#10;", "&amp;", "&#10;", "&amp;"},
        {"NUL and other controls", QString(QChar(0)) + "a" + QChar(0x1B) + QChar(0x7F), "", QString(QChar(0)) + "a" + QChar(0x1B) + QChar(0x7F), ""},
        {"half of a surrogate pair", QString(QChar(0xD800)) + "x", QString(QChar(0xDC00)), QString(QChar(0xD800)) + "x", QString(QChar(0xDC00))},
        {"a whole pair", QString::fromUtf8("\xF0\x9F\x98\x80"), "", QString::fromUtf8("\xF0\x9F\x98\x80"), ""},
        {"only blanks in both", "  ", " ", "Original_", ""},
        {"a slash goes as the backup name rule says", "a/b", "", "ab", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsSnapshot s = firstStart();
        s.SwitchOptionsBackupPrefix = c.prefix;
        s.SwitchOptionsBackupSuffix = c.suffix;
        // Without a target folder the file has 35 lines.
        const QByteArray written = PreferencesFile::compose(s, QString());
        // A line break inside a value has to be written in an encoded form; a raw CR would raise
        // the count and split the entry in two.
        EXPECT_EQ(written.count('\r'), 35) << "every entry on a line of its own";
        // The text passes through UTF-8 as a real file does. Half a surrogate pair has no UTF-8
        // form, so it comes back only if compose wrote it as something UTF-8 can carry.
        const SettingsSnapshot read = PreferencesFile::parse(QString::fromUtf8(written)).settings;
        EXPECT_EQ(read.SwitchOptionsBackupPrefix, c.readPrefix);
        EXPECT_EQ(read.SwitchOptionsBackupSuffix, c.readSuffix);
        // The cleaning rules must already act when writing. For two blank parts, Original_ is read
        // back, and composing that must give the same bytes, so the first file has to hold
        // Original_ as well.
        EXPECT_EQ(PreferencesFile::compose(read, QString()), written);
    }
}

// A target folder whose name begins or ends with white space comes back whole.
TEST(PreferencesFile, TargetFolderWithBlanksAtItsEndsReadsBackWhole)
{
    QTemporaryDir dir;
    for (const QString& name : {QStringLiteral(" lead"), QStringLiteral("trail "), QStringLiteral("tab\t")}) {
        // Starting from the canonical path makes the expected text equal to what the reader
        // returns, which resolves links.
        const QString folder = QFileInfo(dir.path()).canonicalFilePath() + QLatin1Char('/') + name;
        // Without the folder on disk the reader would give Pictures and the name would never be
        // compared.
        ASSERT_TRUE(QDir().mkpath(folder));
        const QByteArray written = PreferencesFile::compose(firstStart(), folder);
        // Trimming must not reach blanks that belong to the name: shell escaping sets a backslash
        // before a blank, which tells it apart from padding around the value.
        EXPECT_EQ(PreferencesFile::parse(QString::fromUtf8(written)).targetFolder, folder) << name.toStdString();
    }
}

// A text setting that holds another setting's name, or a line break, must come back as it was
// written and leave every other setting alone.
TEST(PreferencesFile, TextValuesNamingOtherKeysChangeNothingElse)
{
    // The first value names a key only once its slash is dropped, giving appearanceMode 0. Others
    // carry whole entries or raw line breaks, and the last is a literal reference that must not
    // turn into a CR.
    const QString hostile[] = {
        QStringLiteral("appear/anceMode 0"),
        QStringLiteral("appearanceMode 0"),
        QStringLiteral("x <key>appearanceMode 1</key> DisableVibrancy 1"),
        QStringLiteral("SwitchAlwaysaskfordestinationfolder 1 SwitchShowInFinder 0"),
        QStringLiteral("a\rappearanceMode 0\n<key>DisableVibrancy 1</key>"),
        QStringLiteral("&#13;literal"),
    };
    for (const QString& value : hostile) {
        SCOPED_TRACE(value.toStdString());
        SettingsSnapshot written = firstStart();
        // The values above try to set 0 and 1, so a 2 that is read back shows that none of them
        // was taken for an entry.
        written.appearanceMode = 2;
        written.SwitchOptionsBackupPrefix = value;
        written.SwitchOptionsBackupSuffix = value;
        const QString file = QString::fromUtf8(PreferencesFile::compose(written, QString()));
        const SettingsSnapshot read = PreferencesFile::parse(file).settings;
        // Each setting checked here is named in at least one of the values or belongs to the same
        // choice as one that is, and holds its first-start value.
        EXPECT_EQ(read.appearanceMode, 2);
        EXPECT_FALSE(read.DisableVibrancy);
        EXPECT_TRUE(read.SwitchShowInFinder);
        EXPECT_TRUE(read.SwitchSaveToSameSolder);
        EXPECT_FALSE(read.SwitchAlwaysaskfordestinationfolder);
        // The expectation comes from the same rule the program uses for backup names, so values
        // with a slash are compared in their cleaned form instead of the raw one.
        const BackupNameRules::Parts expected = BackupNameRules::effective(value.trimmed(), value.trimmed());
        EXPECT_EQ(read.SwitchOptionsBackupPrefix, expected.prefix);
        EXPECT_EQ(read.SwitchOptionsBackupSuffix, expected.suffix);
    }
}

TEST(PreferencesFile, AtomicWriteKeepsTheOldFileOnFailure)
{
    {
        // A file where its folder should be: nothing can be written, nothing breaks.
        QTemporaryDir dir;
        // A path below a regular file cannot be created, so the writer fails before it has a file
        // to work on and must report that by returning false.
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        EXPECT_FALSE(PreferencesFile::writeFile(dir.filePath(QStringLiteral("blocker/prefs.plist")), "x"));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.plist"));
    ASSERT_TRUE(PreferencesFile::writeFile(path, "first"));
    // Taking the write right from the folder, not from the file, stops new files from being
    // created in it, and with that the temporary file the new content goes to first.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool second = PreferencesFile::writeFile(path, "second");
    // Given back before the first possible return, or the temporary folder could not be emptied
    // when it goes out of scope.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // An account such as root is not held back by folder rights, so the failure this test needs
    // cannot be produced there.
    if (second)
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_FALSE(second);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("first"));
}

// The write runs into a limit on file size, as a full disk or a quota stops it: the good file
// stays, whole, and no hidden temporary file is left behind.
TEST(PreferencesFile, AFullDiskNeverReplacesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.plist"));
    // A real composed file is used, as its size sets the last limit below.
    const QByteArray good = PreferencesFile::compose(SettingsSnapshot(), QStringLiteral("/home/u/Pictures"));
    ASSERT_TRUE(PreferencesFile::writeFile(path, good));

    struct Case
    {
        rlim_t limit; // bytes any one file may reach
    };
    // Three places to stop: before the first byte, part of the way through, and one byte short of
    // the good file's size. The new content is twice the good file, so it goes over every one of
    // them.
    for (const Case& c : {Case{0}, Case{100}, Case{rlim_t(good.size() - 1)}}) {
        SCOPED_TRACE(int(c.limit));
        // Starts as true so that the check below fails if the callback never assigns a result.
        bool written = true;
        // Only the write runs inside the limit; the checks that read the file back come after the
        // helper has returned.
        TestSupport::underFileSizeLimit(qint64(c.limit), [&] { written = PreferencesFile::writeFile(path, good + good); });

        EXPECT_FALSE(written);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), good);
        // Hidden entries are listed as well, since a name that begins with a dot would otherwise
        // go unnoticed.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("prefs.plist")});
    }
}

// Tests on this fixture work with the real preferences path and with state that outlives a test:
// the module state, the main window hooks and the single preferences window. It is all cleared
// before and after each test, so none depends on the one before it.
class PreferencesRoundTrip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(PreferencesFile::path());
        GlobalMethodes::resetModuleState();
        MainWindowHooks::reset();
        // Deleting null does nothing, so it does not matter whether an earlier test made a window.
        delete WindowPreferences::existing();
    }
    void TearDown() override
    {
        delete WindowPreferences::existing();
        // Hooks set by a test capture its local variables by reference, and those are gone by now.
        // They have to be dropped before another test loads settings.
        MainWindowHooks::reset();
        QFile::remove(PreferencesFile::path());
        GlobalMethodes::resetModuleState();
    }
};

// A file that cannot be opened gives an empty array, which then fails the comparison with expected
// content.
QByteArray readPrefs()
{
    QFile f(PreferencesFile::path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(PreferencesRoundTrip, EverySettingComesBackAndASecondSaveIsIdentical)
{
    QTemporaryDir target;
    bool vibrancyVisible = true;
    // Has the opposite sense of the switch: DisableVibrancy on is expected to arrive here as
    // false. It is set before the load so that the first call is seen too.
    MainWindowHooks::setVibrancyVisible = [&](bool v) { vibrancyVisible = v; };

    // First start: no file.
    GlobalMethodes::Load_Prefs();
    WindowPreferences* w = WindowPreferences::instance();
    EXPECT_FALSE(w->DisableVibrancy()->isChecked());
    EXPECT_TRUE(vibrancyVisible);
    EXPECT_TRUE(GlobalMethodes::SettargetFolder.isEmpty());
    // A first start stores no target folder, and the entry would be left out. Setting one here
    // gives the full 36 lines of the golden text.
    w->setTargetFolder(KnownFolders::pictures());
    GlobalMethodes::Save_Prefs();
    EXPECT_EQ(QString::fromUtf8(readPrefs()),
              goldenWithTarget(PreferencesFile::encodeText(PreferencesFile::shellEscape(KnownFolders::pictures()))));

    // Change every setting.
    w->SwitchAlwaysaskfordestinationfolder()->setChecked(true);
    w->SwitchOptionsAllwaysBackup()->setChecked(false);
    // The blank at the end is there on purpose: it is trimmed on the way to the file, so the text
    // comes back one character shorter.
    w->SwitchOptionsBackupPrefix()->setText(QStringLiteral("Old <1> & "));
    w->SwitchOptionsBackupSuffix()->setText(QStringLiteral("_kept"));
    w->SwitchShowInFinder()->setChecked(false);
    w->SwitchPreserveDates()->setChecked(false);
    w->AnimatedMapView()->setChecked(false);
    w->showHorizontalDottedLines()->setChecked(true);
    w->showMediaInfoData()->setChecked(false);
    w->ChangeColorWhenEdited()->setChecked(false);
    w->DisableVibrancy()->setChecked(true);
    w->setAppearanceMode(1);
    w->setTargetFolder(target.path());
    // These two choices are not controls of the preferences window; they travel through the hooks,
    // and so need a separate step here and after the load.
    MainWindowHooks::setRadioPairs({false, false});
    GlobalMethodes::Save_Prefs();
    const QByteArray saved = readPrefs();
    // Saving again with nothing changed must not alter a byte.
    GlobalMethodes::Save_Prefs();
    EXPECT_EQ(readPrefs(), saved);
    // Values change but the layout does not: as many lines as in the golden text.
    EXPECT_EQ(saved.count('\r'), 36);

    // Quit and start again.
    delete w;
    // With the window deleted and the module state cleared, the file is the only thing that can
    // carry the settings over. The hooks stay as they are, so vibrancyVisible is still being
    // updated.
    GlobalMethodes::resetModuleState();
    MainWindowHooks::RadioPairs pairs;
    // Has to be in place before the load, which hands the stored choices to the main window
    // through it.
    MainWindowHooks::writeRadioPairs = [&](const MainWindowHooks::RadioPairs& p) { pairs = p; };
    GlobalMethodes::Load_Prefs();
    w = WindowPreferences::instance();
    EXPECT_TRUE(w->SwitchAlwaysaskfordestinationfolder()->isChecked());
    // Only the ask switch was turned on above; the same-folder switch went off with it, as the
    // three exclude each other.
    EXPECT_FALSE(w->SwitchSaveToSameSolder()->isChecked());
    EXPECT_FALSE(w->SwitchOptionsAllwaysBackup()->isChecked());
    EXPECT_EQ(w->SwitchOptionsBackupPrefix()->text(), QStringLiteral("Old <1> &"));
    EXPECT_EQ(w->SwitchOptionsBackupSuffix()->text(), QStringLiteral("_kept"));
    EXPECT_FALSE(w->SwitchShowInFinder()->isChecked());
    EXPECT_FALSE(w->SwitchPreserveDates()->isChecked());
    EXPECT_FALSE(w->AnimatedMapView()->isChecked());
    EXPECT_TRUE(w->showHorizontalDottedLines()->isChecked());
    EXPECT_FALSE(w->showMediaInfoData()->isChecked());
    EXPECT_FALSE(w->ChangeColorWhenEdited()->isChecked());
    EXPECT_TRUE(w->DisableVibrancy()->isChecked());
    EXPECT_FALSE(vibrancyVisible);
    EXPECT_EQ(w->appearanceMode(), 1);
    // The loader stores the resolved path, so the comparison uses the canonical form in case the
    // temporary folder lies behind a link.
    EXPECT_EQ(GlobalMethodes::SettargetFolder, QFileInfo(target.path()).canonicalFilePath());
    EXPECT_EQ(w->TextFieldSetTargetFolder()->text(), QFileInfo(target.path()).canonicalFilePath());
    EXPECT_FALSE(pairs.RadioButtonOpenOneWindow);
    EXPECT_FALSE(pairs.RadioButtonInfoOpenOneWindow);
    // Saving what was loaded gives the same file.
    GlobalMethodes::Save_Prefs();
    EXPECT_EQ(readPrefs(), saved);
}

TEST_F(PreferencesRoundTrip, UnreadableFileLeavesEveryControlAtItsOwnDefault)
{
    // A folder in the file's place exists but cannot be read as a file.
    ASSERT_TRUE(QDir().mkpath(PreferencesFile::path()));
    GlobalMethodes::Load_Prefs();
    WindowPreferences* w = WindowPreferences::instance();
    // The load gives up before it touches a control. This differs from a missing file, where the
    // loader applies its defaults and turns DisableVibrancy off.
    EXPECT_EQ(w->appearanceMode(), 2);
    EXPECT_TRUE(w->DisableVibrancy()->isChecked()); // its own default, not the loader's
    // Writing fails as quietly.
    EXPECT_TRUE(GlobalMethodes::Save_Prefs());
    // The failed save must also leave what is in its place alone.
    EXPECT_TRUE(QFileInfo(PreferencesFile::path()).isDir());
    // Removed here because the fixture uses QFile::remove, which does not delete folders; the next
    // test would find it still there.
    QDir(PreferencesFile::path()).removeRecursively();
}

TEST_F(PreferencesRoundTrip, APipeOrHugeFileInItsPlaceNeitherHangsNorFloodsTheStart)
{
    // A pipe: opening it to read waits for a writer. The helper thread plays the writer after a
    // while so that a reader that does wait is caught without hanging the test.
    QDir().mkpath(QFileInfo(PreferencesFile::path()).absolutePath());
    // The system calls below take bytes, so the path is converted to the file system's encoding.
    const QByteArray fifo = QFile::encodeName(PreferencesFile::path());
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // From here to the join no ASSERT may be used: it would return from the test, and destroying a
    // thread that can still be joined ends the whole program. The path is captured by value, so
    // the thread has its own copy.
    std::thread writer([fifo] {
        // Longer than the 1000 ms allowed below, so a load that waits for the writer measures
        // about 1500 ms and fails the check.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        // Opening for writing without blocking fails at once if nobody reads, so the thread ends
        // either way. If a reader is waiting, the open succeeds and the close gives it end of
        // file.
        const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    });
    QElapsedTimer clock;
    clock.start();
    GlobalMethodes::Load_Prefs();
    const qint64 elapsed = clock.elapsed();
    // Unblock the writer thread's open if nobody read.
    const int fd = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    // Comes before the close, so the read end stays open until the thread is done. The test
    // therefore takes the full 1.5 seconds even when the load returns at once.
    writer.join();
    if (fd >= 0)
        ::close(fd);
    EXPECT_LT(elapsed, 1000) << "the start waited on a pipe";
    EXPECT_TRUE(WindowPreferences::instance()->DisableVibrancy()->isChecked()); // unreadable: own default
    // The pipe has to go first: opening it for writing would wait for a reader.
    QFile::remove(PreferencesFile::path());

    // A file far larger than any the program writes: only its start is read.
    {
        QFile big(PreferencesFile::path());
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // The one entry lies at the very start, within the part that is read, and its value
        // differs from the default 2.
        big.write("<key>appearanceMode 1</key>\r");
        // Growing the file adds zero bytes without writing them, so 64 MiB cost hardly any disk
        // space. The scope then closes the file before the load.
        ASSERT_TRUE(big.resize(64LL * 1024 * 1024)); // sparse
    }
    GlobalMethodes::Load_Prefs();
    // The same window as before is still in use, and it went from its own default to the value
    // loaded from the file.
    EXPECT_EQ(WindowPreferences::instance()->appearanceMode(), 1);
    const auto text = PreferencesFile::readText(PreferencesFile::path());
    ASSERT_TRUE(text.has_value());
    // Checked directly on the reader, since the load above would also succeed if the whole file
    // had been read.
    EXPECT_LE(text->size(), PreferencesFile::MaxReadBytes);
}

} // namespace
