/*
 * Works out what a batch handles, what happens to each file and how progress and result are
 * worded. The functions keep no state: an answer follows from the arguments alone, except that
 * expandItems also reads the file system.
 */
#include "batch/BatchPlan.h"

#include "batch/MainWindowOptions.h"

#include <QDir>
#include <QFileInfo>

namespace BatchPlan {

QStringList expandItems(const QStringList& items)
{
    QStringList files;
    for (const QString& item : items) {
        const QFileInfo info(item);
        // A missing path is no folder either, so it stays in the list.
        if (!info.isDir()) {
            files << item;
            continue;
        }
        // A folder holding a single file adds that file: one dropped file in a folder is what
        // the user means to handle.
        const QFileInfoList entries = QDir(item).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QFileInfo& entry : entries) {
            // The filter above lets hidden entries through; this test on the leading dot is what
            // drops them.
            if (entry.fileName().startsWith(QLatin1Char('.')) || entry.isDir())
                continue;
            files << entry.filePath();
        }
    }
    return files;
}

Action actionFor(const MainWindowOptions& o)
{
    switch (o.page) {
    case 2:
        return Action::Copy;
    case 1:
        return Action::Remove;
    case 5:
        return Action::Change;
    case 0:
        // The two page options have opposite senses: this one set means a window per file, while
        // the information page's option set means a single window.
        return o.RadioButtonOpenSeperateWindows ? Action::EditorWindow : Action::EditorSingleView;
    case 4:
        return Action::AddMetadata;
    case 3:
        return o.RadioButtonInfoOpenOneWindow ? Action::InfoSingleView : Action::InfoWindow;
    default:
        return Action::None;
    }
}

bool isWrite(Action action)
{
    return action == Action::Copy || action == Action::Remove || action == Action::Change ||
           action == Action::AddMetadata;
}

bool isHandOver(Action action)
{
    return action == Action::EditorSingleView || action == Action::InfoSingleView;
}

bool asksBeforeEditorWindows(const MainWindowOptions& options, int fileCount)
{
    // Five files open without a question, six ask.
    return options.page == 0 && options.RadioButtonOpenSeperateWindows && fileCount >= 6;
}

bool asksBeforeInfoWindows(int fileCount)
{
    return fileCount >= 11;
}

QString progressLabel(int index, int count, const QString& file)
{
    const QString name = QFileInfo(file).fileName();
    if (count < 2)
        return name;
    // The last number is the highest index, not the file count: index 2 of 5 files gives "2 of 4 :
    // name".
    return QString::number(index) + QStringLiteral(" of ") + QString::number(count - 1) + QStringLiteral(" : ") + name;
}

Bar barFor(int count)
{
    // Five files give maximum 4 and a real bar; four give maximum 3 and a busy one. qMax keeps an
    // empty batch at 0 instead of -1.
    return {qMax(0, count - 1), count <= 4};
}

Report reportFor(int count, bool wrote, int failures)
{
    // Failures are tested first, so they show even for a single file: 10 files with 3 failures
    // read "Processed 7 of 10 files; 3 failed."
    if (failures > 0) {
        const int handled = count - failures;
        return {Ending::ShowResult, QStringLiteral("Processed ") + QString::number(handled) + QStringLiteral(" of ") +
                                        QString::number(count) + QStringLiteral(" files; ") + QString::number(failures) +
                                        QStringLiteral(" failed.")};
    }
    if (wrote && count >= 2)
        return {Ending::ShowResult, QStringLiteral("Succesfully processed ") + QString::number(count) + QStringLiteral(" files.")};
    if (wrote && count == 1)
        return {Ending::CloseSilently, QString()};
    return {Ending::FinishAndClose, QStringLiteral("Succesfully finished !")};
}

} // namespace BatchPlan
