// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "batch/DestinationPlan.h"

#include <gtest/gtest.h>

using namespace DestinationPlan;

namespace {

// Builds a snapshot from the switches that matter here. The defaults turn backups on with the
// prefix "Original_" and no suffix, so a case names those values just where it departs from them.
SettingsSnapshot settings(bool target, bool ask, bool backup = true, QString prefix = QStringLiteral("Original_"),
                          QString suffix = QString())
{
    SettingsSnapshot s;
    s.SwitchSaveToTargetFolder = target;
    s.SwitchAlwaysaskfordestinationfolder = ask;
    // The same-folder switch is derived, so settings(false, false) means writing beside the
    // original, and it is never on together with either of the other two.
    s.SwitchSaveToSameSolder = !target && !ask;
    s.SwitchOptionsAllwaysBackup = backup;
    s.SwitchOptionsBackupPrefix = prefix;
    s.SwitchOptionsBackupSuffix = suffix;
    return s;
}

} // namespace

// The destination is settled in two steps: startDestination picks a folder from the settings, then
// decideFolder either accepts it or calls for a question. The caller supplies whether that folder
// is writable, so no disk is needed.
TEST(DestinationPlan, StartDestinationAndFolderQuestion)
{
    // The last three fields are the expected decision. When a question is due, folder is empty and
    // dialogStart says where the dialog opens; otherwise it is the other way round.
    struct Case
    {
        const char* what;
        bool saveToTarget, alwaysAsk;
        QString stored;
        bool writable, temporary;
        QString chosenInBatch;
        bool ask;
        QString folder, dialogStart;
    };
    const QString own = QStringLiteral("/data/shots");
    const QString stored = QStringLiteral("/data/target");
    const QString pics = QStringLiteral("/home/u/Pictures");
    const QString chosen = QStringLiteral("/data/chosen");
    const Case cases[] = {
        {"defaults: own folder", false, false, stored, true, false, {}, false, own, {}},
        {"target folder chosen", true, false, stored, true, false, {}, false, stored, {}},
        {"target chosen but none stored", true, false, {}, true, false, {}, false, own, {}},
        {"start folder not writable", true, false, stored, false, false, {}, true, {}, own},
        {"always ask", false, true, stored, true, false, {}, true, {}, own},
        {"always ask, folder chosen earlier in batch", false, true, stored, true, false, chosen, false, chosen, {}},
        {"photos import asks from Pictures", false, false, stored, true, true, {}, true, {}, pics},
        {"photos import with target folder still asks", true, false, stored, true, true, {}, true, {}, pics},
        {"no question: earlier choice ignored", false, false, stored, true, false, chosen, false, own, {}},
    };
    for (const Case& c : cases) {
        const SettingsSnapshot s = settings(c.saveToTarget, c.alwaysAsk);
        // With the target switch on this gives the stored folder, /data/target, but with nothing
        // stored it falls back to the file's own folder, /data/shots.
        const QString start = startDestination(s, own, c.stored);
        // A start folder that is not writable leads to a question that opens in the file's own
        // folder, not in the rejected one. A temporary source asks from Pictures even when a
        // target folder is set. An earlier answer counts just where a question would otherwise
        // arise.
        const FolderDecision d = decideFolder(s, start, c.writable, c.temporary, c.chosenInBatch, own, pics);
        EXPECT_EQ(d.ask, c.ask) << c.what;
        EXPECT_EQ(d.folder, c.folder) << c.what;
        EXPECT_EQ(d.dialogStart, c.dialogStart) << c.what;
    }
}

TEST(DestinationPlan, AFileTheUserMayNotWriteIsAskedAboutOnlyWhenItsOwnFolderIsTheDestination)
{
    const QString own = QStringLiteral("/data/shots");
    const QString stored = QStringLiteral("/data/target");
    const QString pics = QStringLiteral("/home/u/Pictures");
    struct Case
    {
        const char* what;
        bool saveToTarget;
        QString chosenInBatch;
        bool ask;
        QString folder;
    };
    const Case cases[] = {
        {"own folder: asked from there", false, {}, true, {}},
        {"own folder, answered earlier in the batch", false, QStringLiteral("/data/chosen"), false,
         QStringLiteral("/data/chosen")},
        {"another folder leaves the file alone anyway", true, {}, false, stored},
    };
    for (const Case& c : cases) {
        const SettingsSnapshot s = settings(c.saveToTarget, false);
        const QString start = startDestination(s, own, stored);
        // The last argument says that the file itself may not be written, while the folder before
        // it still counts as writable. With /data/target as destination this changes nothing, but
        // with /data/shots it leads to the question unless the batch already has an answer.
        const FolderDecision d = decideFolder(s, start, true, false, c.chosenInBatch, own, pics, false);
        EXPECT_EQ(d.ask, c.ask) << c.what;
        EXPECT_EQ(d.folder, c.folder) << c.what;
        // The dialog start is not listed per case, because it follows from ask: the own folder
        // when asking, otherwise empty.
        EXPECT_EQ(d.dialogStart, c.ask ? own : QString()) << c.what;
    }
}

// The backup name is built from prefix, base name, suffix and extension, so "photo.jpg" with
// "old-" and "-1" becomes "old-photo-1.jpg".
TEST(DestinationPlan, BackupNames)
{
    struct Case
    {
        QString file, prefix, suffix, expected;
    };
    // Some edge cases: a name without an extension still gets the dot, as in "Original_scan."; an
    // empty prefix and suffix fall back to "Original_"; and slashes are dropped, so "../x/"
    // becomes "..x" and cannot lead to another folder.
    const Case cases[] = {
        {"photo.jpg", "Original_", "", "Original_photo.jpg"},
        {"scan", "Original_", "", "Original_scan."},
        {"photo.jpg", "", "_bak", "photo_bak.jpg"},
        {"photo.jpg", "old-", "-1", "old-photo-1.jpg"},
        {"archive.tar.gz", "Original_", "", "Original_archive.tar.gz"},
        {"photo.jpg", "", "", "Original_photo.jpg"},          // never the file itself
        {"photo.jpg", "../x/", "", "..xphoto.jpg"},           // stays beside the file
        {"Ünïcode $(x).jpeg", "Original_", "", "Original_Ünïcode $(x).jpeg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(backupName(c.file, c.prefix, c.suffix), c.expected) << c.file.toStdString();
}

TEST(DestinationPlan, WritePlans)
{
    // The flag same says that the destination is the file's own folder, and taken that the name is
    // already in use there. Both are handed in, so planWrite can be tested with paths that do not
    // exist.
    struct Case
    {
        const char* what;
        SettingsSnapshot s;
        QString destination;
        bool same, taken;
        bool inPlace;
        QString backup;
        QStringList output;
        QString written, temporary;
    };
    const QString file = QStringLiteral("/d/own/photo 1.jpg");
    // Writing in place uses -overwrite_original and may have a backup. Writing elsewhere leaves
    // the original alone, so it has none even with backups on, and passes -o with the folder, or
    // with a hidden file when the name is taken.
    const Case cases[] = {
        {"in place with backup", settings(false, false), "/d/own", true, false, true, "/d/own/Original_photo 1.jpg",
         {"-overwrite_original"}, file, {}},
        {"in place without backup", settings(false, false, false), "/d/own", true, false, true, {},
         {"-overwrite_original"}, file, {}},
        {"in place, suffix only", settings(false, false, true, "", "~"), "/d/own", true, false, true,
         "/d/own/photo 1~.jpg", {"-overwrite_original"}, file, {}},
        {"other folder, name free", settings(true, false), "/d/out", false, false, false, {}, {"-o", "/d/out"},
         "/d/out/photo 1.jpg", {}},
        {"other folder, name taken: hidden output replaced after success", settings(true, false), "/d/out", false,
         true, false, {}, {"-o", "/d/out/.photo 1.jpg.77-3.quorvel-tmp"}, "/d/out/photo 1.jpg",
         "/d/out/.photo 1.jpg.77-3.quorvel-tmp"},
        {"percent kept in the plan", settings(true, false), "/d/100%d", false, false, false, {},
         {"-o", "/d/100%d"}, "/d/100%d/photo 1.jpg", {}},
        {"no backup into another folder", settings(true, false, true), "/d/out", false, false, false, {},
         {"-o", "/d/out"}, "/d/out/photo 1.jpg", {}},
    };
    for (const Case& c : cases) {
        // The tag "77-3" is passed in rather than made inside, which gives the hidden name a fixed
        // value to compare with.
        const WritePlan p = planWrite(c.s, file, c.destination, c.same, c.taken, "77-3");
        EXPECT_EQ(p.inPlace, c.inPlace) << c.what;
        EXPECT_EQ(p.backupPath, c.backup) << c.what;
        EXPECT_EQ(p.outputArguments, c.output) << c.what;
        // The written file is the final name even when the output first goes to a hidden one, so
        // callers must not expect it to exist before the replacement is done.
        EXPECT_EQ(p.writtenFile, c.written) << c.what;
        EXPECT_EQ(p.temporaryOutput, c.temporary) << c.what;
    }
}

TEST(DestinationPlan, FormatCodesExifToolWouldExpand)
{
    // A percent sign counts when a code letter follows it, with or without modifiers such as
    // "-3.2", ":1" or "u" between them. So "100%d" is a code, while "100%" and "100% sure" are
    // plain text. In "100%%d" the doubled percent does not protect the second one.
    const struct
    {
        QString path;
        bool code;
    } cases[] = {
        {"/d/out", false},        {"/d/100%", false},    {"/d/100% sure", false}, {"/d/100%d", true},
        {"/d/100%%d", true},      {"/d/%f.x", true},     {"/d/%-3.2e", true},     {"/d/%:1d", true},
        {"/d/%uf", true},         {"/d/50%x", false},    {"/d/%s", true},
        // copy numbers, which ExifTool fills in (or drops) in any output name
        {"/d/%c", true},          {"/d/a%.2c", true},    {"/d/%-C", true},        {"/d/%+3nc", true},
        {"/d/%uc", true},         {"/d/%x c", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hasFormatCode(c.path), c.code) << c.path.toStdString();
    // The percent becomes an underscore, so the hidden name cannot itself be expanded when it is
    // passed to -o.
    EXPECT_EQ(temporaryOutputName("50%d.jpg", "77-3"), ".50_d.jpg.77-3.quorvel-tmp");

    // Only the copy numbers are read in the name appended to an output folder.
    EXPECT_TRUE(hasCopyNumberCode("p%c.jpg"));
    EXPECT_TRUE(hasCopyNumberCode("p%.3C.jpg"));
    // The codes %d and %f do count for hasFormatCode, but in a file name they are harmless here,
    // so the two checks must not be swapped.
    EXPECT_FALSE(hasCopyNumberCode("p%d%f.jpg"));
}

// Which hidden names are a write's of a file, and of which process: the next write removes those
// whose process is gone, so nothing else may be taken for one.
TEST(DestinationPlan, HiddenOutputsOfAFileAndTheirWriters)
{
    // The writer has three kinds of value: a process number, 0 when the entry belongs to the file
    // but names no process, and nullopt when it is not this file's at all.
    const struct
    {
        const char* entry;
        const char* file;
        std::optional<qint64> writer;
    } cases[] = {
        {".p.jpg.4711-2.quorvel-tmp", "p.jpg", 4711},
        {".p.jpg.quorvel-tmp", "p.jpg", 0}, // the fixed name of earlier versions
        {".50_d.jpg.9-1.quorvel-tmp", "50%d.jpg", 9},
        {".p.jpg.4711-2.quorvel-tmp", "p.jp", std::nullopt},  // another file's
        {".p.jpg.4711-2.quorvel-tmp", "q.jpg", std::nullopt},
        {".p.4711-2.quorvel-tmp", "p.jpg", std::nullopt},
        {"p.jpg.4711-2.quorvel-tmp", "p.jpg", std::nullopt},  // not hidden
        {".p.jpg.4711-2.quorvel-tmp~", "p.jpg", std::nullopt},
        {".p.jpg.x4711-2.quorvel-tmp", "p.jpg", std::nullopt},
        {".p.jpg.0-2.quorvel-tmp", "p.jpg", std::nullopt},    // no process has id 0
        {".p.jpg.4711.quorvel-tmp", "p.jpg", std::nullopt},
        {".p.jpg.copy.4711-2.quorvel-tmp", "p.jpg", std::nullopt},
        {".a.1-2.quorvel-tmp", "a", 1},                       // a name read two ways
        {".a.1-2.quorvel-tmp", "a.1-2", 0},
        {".a.1-2.3-4.quorvel-tmp", "a.1-2", 3},
        {".a.1-2.3-4.quorvel-tmp", "a", std::nullopt},
        // A name may hold line breaks; they are part of it, and only its very end ends it.
        {".a\nb.jpg.4711-2.quorvel-tmp", "a\nb.jpg", 4711},
        {".a\nb.jpg.4711-2.quorvel-tmp", "b.jpg", std::nullopt},
        {".\n.4711-2.quorvel-tmp", "\n", 4711},
        {".p.jpg.4711-2\n.quorvel-tmp", "p.jpg", std::nullopt},
        {".p.jpg.4711-2\n.quorvel-tmp", "p.jpg.4711-2\n", 0},
    };
    for (const auto& c : cases) {
        // One entry can belong to two names. ".a.1-2.quorvel-tmp" is the output of process 1 for
        // "a", or the fixed hidden name for "a.1-2", which gives 0. The answer therefore depends
        // on the file asked about.
        EXPECT_EQ(temporaryOutputWriter(c.entry, c.file), c.writer) << c.entry << " of " << c.file;
        // A folder listed once finds the entry under the file's key exactly when it is the file's.
        EXPECT_EQ(temporaryOutputKeys(c.entry).contains(temporaryOutputKey(c.file)), c.writer.has_value())
            << c.entry << " of " << c.file;
    }
    // A round trip: the percent in the name is replaced when the hidden name is made, yet the
    // lookup with the original name must still match and give 123, the part before the dash.
    EXPECT_EQ(temporaryOutputWriter(temporaryOutputName("p q%c.jpg", "123-45"), "p q%c.jpg"), 123);
}

// The name is free in the destination, yet the hidden output is used, because -o with just the
// folder would let ExifTool read the %c in the appended file name.
TEST(DestinationPlan, NameWithACopyNumberGoesThroughTheHiddenOutput)
{
    const WritePlan p = planWrite(settings(true, false), "/d/own/p%c.jpg", "/d/out", false, false, "77-3");
    EXPECT_EQ(p.outputArguments, (QStringList{"-o", "/d/out/.p_c.jpg.77-3.quorvel-tmp"}));
    EXPECT_EQ(p.temporaryOutput, "/d/out/.p_c.jpg.77-3.quorvel-tmp");
    // The underscore stays confined to the hidden name; the final file keeps its percent sign.
    EXPECT_EQ(p.writtenFile, "/d/out/p%c.jpg");
    // The counterpart: %d is not read in an appended name, so this file goes straight into the
    // folder without a hidden step.
    const WritePlan plain = planWrite(settings(true, false), "/d/own/p%d.jpg", "/d/out", false, false, "77-3");
    EXPECT_EQ(plain.outputArguments, (QStringList{"-o", "/d/out"}));
}
