// What the progress sheet paints when: the file line is painted at once and alone, the bar when
// the event loop runs. Every paint pass of the sheet is one update request it receives; a pass
// that painted the label must have painted nothing else.
#include "app/GlobalMethodes.h"
#include "batch/BatchHandlers.h"
#include "batch/InitiateBatch.h"
#include "batch/MainWindowOptions.h"
#include "batch/WindowProgress.h"
#include "support/TabWalk.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPaintEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct Paint
{
    QObject* widget = nullptr;
    QRegion region;
    int pass = 0;
    QString text; // what a label showed
};

// Records the sheet's paint passes and which of its widgets each one painted.
class PaintLog : public QObject
{
public:
    explicit PaintLog(WindowProgress* sheet) : m_sheet(sheet)
    {
        sheet->installEventFilter(this);
        for (QWidget* child : sheet->findChildren<QWidget*>())
            child->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_sheet && event->type() == QEvent::UpdateRequest)
            ++m_pass;
        if (event->type() == QEvent::Paint) {
            const auto* label = qobject_cast<QLabel*>(watched);
            paints.append({watched, static_cast<QPaintEvent*>(event)->region(), m_pass, label ? label->text() : QString()});
        }
        return false;
    }

    int count(QObject* widget) const
    {
        int n = 0;
        for (const Paint& p : paints)
            n += p.widget == widget;
        return n;
    }

    // Passes in which the label was painted together with anything else (showing `containing`).
    QStringList sharedLabelPasses(QObject* label, const QString& containing = QString()) const
    {
        QStringList shared;
        for (const Paint& p : paints) {
            if (p.widget != label || !p.text.contains(containing))
                continue;
            for (const Paint& other : paints)
                if (other.pass == p.pass && other.widget != label)
                    shared << other.widget->objectName() + QStringLiteral(" in pass ") + QString::number(p.pass);
        }
        return shared;
    }

    QList<Paint> paints;

private:
    WindowProgress* m_sheet;
    int m_pass = 0;
};

class ProgressSheetPaintingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GlobalMethodes::resetModuleState();
        mainWindow.resize(738, 500);
        mainWindow.show();
        MainWindowOptions::WindowHooks hooks;
        hooks.sheetParent = [this] { return &mainWindow; };
        MainWindowOptions::setWindowHooks(hooks);
    }

    void TearDown() override
    {
        if (WindowProgress* sheet = WindowProgress::existingInstance())
            sheet->closeSheet();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BatchHandlers::reset();
        MainWindowOptions::setSource({});
        MainWindowOptions::setWindowHooks({});
        GlobalMethodes::resetModuleState();
    }

    WindowProgress* shownSheet()
    {
        WindowProgress* sheet = WindowProgress::instance(&mainWindow);
        sheet->beginBatch();
        sheet->show();
        settle();
        return sheet;
    }

    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    QWidget mainWindow;
};

} // namespace

TEST_F(ProgressSheetPaintingTest, TheFileLineIsPaintedAtOnceAndAlone)
{
    WindowProgress* sheet = shownSheet();
    sheet->setBar(99, false);
    sheet->setBarValue(40);
    settle();
    PaintLog log(sheet);

    // Right after a bar step and a repaint asked of the bar, as the batch does between two files.
    sheet->setBarValue(41);
    sheet->requestBarRepaint();
    sheet->setFileLine(QStringLiteral("41 of 99 : photo 41.jpg"));

    QLabel* label = sheet->LabelFileInProgress();
    ASSERT_EQ(log.count(label), 1) << "the line is painted before the event loop runs";
    EXPECT_EQ(log.paints.first().region, QRegion(label->rect()));
    EXPECT_EQ(log.paints.size(), 1) << "nothing but the line: not the sheet beneath it, not the bar";
    EXPECT_EQ(sheet->ProgressBar1()->value(), 41);

    // The second repaint of the same file.
    sheet->repaintFileLine();
    EXPECT_EQ(log.count(sheet->ProgressBar1()), 0);
    EXPECT_EQ(log.count(sheet), 0);

    // The bar follows with the event loop, and is then painted once for both requests.
    settle();
    EXPECT_EQ(log.count(sheet->ProgressBar1()), 1);
    EXPECT_TRUE(log.sharedLabelPasses(label).isEmpty()) << log.sharedLabelPasses(label).join(u", ").toStdString();
}

TEST_F(ProgressSheetPaintingTest, TheBarShowsItsValueWhenTheSheetIsDrawnBeforeItsOwnRepaint)
{
    WindowProgress* sheet = shownSheet();
    sheet->setBar(4, false);
    settle();
    const QImage before = sheet->grab().toImage();
    sheet->setBarValue(4);
    // Drawn in between (a picture of the window, an exposure): the bar as it now stands.
    const QImage between = sheet->grab().toImage();
    settle();
    const QImage after = sheet->grab().toImage();
    const QRect bar = sheet->ProgressBar1()->geometry();
    EXPECT_NE(between.copy(bar), before.copy(bar));
    EXPECT_EQ(between.copy(bar), after.copy(bar));
}

// The whole driver: five files on the remove page, each writer waiting for its tool as the real
// ones do (the event loop runs meanwhile). No pass that paints the file line paints the bar or
// the sheet, and the bar still follows the files.
TEST_F(ProgressSheetPaintingTest, ABatchPaintsItsFileLinesAlone)
{
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < 5; ++i) {
        files << dir.filePath(QStringLiteral("photo%1.jpg").arg(i));
        QFile f(files.last());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    MainWindowOptions options;
    options.page = 1;
    MainWindowOptions::setSource([options] { return options; });
    // The batch takes the sheet that is open.
    auto log = std::make_unique<PaintLog>(shownSheet());
    QStringList linesPainted;
    int barPaintsWhileWriting = 0;
    BatchHandlers::current().removeAll = [&](WriterBatch&, const QString& file) {
        WindowProgress* sheet = WindowProgress::existingInstance();
        linesPainted << sheet->LabelFileInProgress()->text();
        const int barPaints = log->count(sheet->ProgressBar1());
        // The writer's wait for ExifTool.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        barPaintsWhileWriting += log->count(sheet->ProgressBar1()) - barPaints;
        WriteOutcome outcome;
        outcome.file = file;
        return outcome;
    };
    GlobalMethodes::InitiateBatch(files);
    WindowProgress* sheet = WindowProgress::existingInstance();
    ASSERT_TRUE(sheet);
    QLabel* label = sheet->LabelFileInProgress();
    // The result at the end ("Succesfully processed") hides the bar and shows "Close": painted
    // together, once.
    const QString fileLines = QStringLiteral(" of 4 : ");
    EXPECT_TRUE(log->sharedLabelPasses(label, fileLines).isEmpty())
        << log->sharedLabelPasses(label, fileLines).join(u", ").toStdString();
    int lastFilePass = 0;
    QStringList lines;
    for (const Paint& p : log->paints) {
        if (p.widget == label && p.text.contains(fileLines)) {
            lastFilePass = p.pass;
            if (lines.isEmpty() || lines.last() != p.text)
                lines << p.text;
        }
    }
    for (const Paint& p : log->paints)
        EXPECT_FALSE(p.widget == sheet && p.pass <= lastFilePass) << "the sheet was painted in pass " << p.pass;
    // Each file's line was painted.
    EXPECT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.last(), QStringLiteral("4 of 4 : photo4.jpg"));
    EXPECT_GE(barPaintsWhileWriting, 4);
    EXPECT_EQ(linesPainted.size(), 5);
}

// Files that only join a one-window mode's list go by far faster than the screen shows pictures:
// the sheet is painted once a frame with the line as it then reads, not once a file, while each
// file still finds its own line set; the batch's last words are painted at once.
TEST_F(ProgressSheetPaintingTest, AHandOverPaintsTheSheetOncePerFrameNotOncePerFile)
{
    constexpr int count = 400;
    QStringList files;
    for (int i = 0; i < count; ++i)
        files << QDir::temp().filePath(QStringLiteral("handed%1.jpg").arg(i));
    struct Case
    {
        const char* name;
        int page;
        bool oneWindow;
    };
    const Case cases[] = {{"information, one window", 3, true}, {"edit, one window", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindowOptions options;
        options.page = c.page;
        options.RadioButtonInfoOpenOneWindow = c.oneWindow;
        options.RadioButtonOpenOneWindow = c.oneWindow;
        options.RadioButtonOpenSeperateWindows = !c.oneWindow;
        MainWindowOptions::setSource([options] { return options; });
        auto log = std::make_unique<PaintLog>(shownSheet());
        QStringList linesSet;
        const auto joinList = [&linesSet](const QString&) {
            linesSet << WindowProgress::existingInstance()->LabelFileInProgress()->text();
            // A little time a file, so that the batch spans several frames.
            QElapsedTimer spin;
            spin.start();
            while (spin.nsecsElapsed() < 200000) {
            }
        };
        BatchHandlers::current().addToInfoSingleView = joinList;
        BatchHandlers::current().addToEditorSingleView = joinList;
        BatchHandlers::current().showInfoSingleView = [] {};
        BatchHandlers::current().showEditorSingleView = [] {};
        QElapsedTimer batch;
        batch.start();
        QPointer<WindowProgress> sheet = WindowProgress::existingInstance();
        QLabel* label = sheet->LabelFileInProgress();
        GlobalMethodes::InitiateBatch(files);
        const double elapsedMs = batch.nsecsElapsed() / 1e6;

        ASSERT_EQ(linesSet.size(), count);
        EXPECT_EQ(linesSet.first(), QStringLiteral("0 of 399 : handed0.jpg"));
        EXPECT_EQ(linesSet.last(), QStringLiteral("399 of 399 : handed399.jpg"));
        QStringList fileLinesPainted;
        QString lastPainted;
        for (const Paint& p : log->paints) {
            if (p.widget != label)
                continue;
            lastPainted = p.text;
            if (p.text.contains(QStringLiteral(" of 399 : ")))
                fileLinesPainted << p.text;
        }
        const double frameMs = 1000.0 / QGuiApplication::primaryScreen()->refreshRate();
        EXPECT_GE(fileLinesPainted.size(), 2) << "the line moves while the files go by";
        EXPECT_LE(fileLinesPainted.size(), elapsedMs / frameMs + 2)
            << fileLinesPainted.join(u", ").toStdString() << " lines in " << elapsedMs << " ms";
        EXPECT_EQ(lastPainted, QStringLiteral("Succesfully finished !"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ProgressSheetPaintingTest, TheResultWithFailedFilesIsWalkedWithTabWithoutATrap)
{
    mainWindow.show();
    WindowProgress* sheet = shownSheet();
    sheet->showFailures(QStringLiteral("2 files could not be written"), QStringLiteral("a.jpg: Error\nb.jpg: Error"));
    settle();
    EXPECT_EQ(TabWalk::lines(TabWalk::problemsBothWays(sheet->ButtonClose(),
                                                       QList<QWidget*>{sheet->ButtonClose(), sheet->FailedFiles()})),
              "");
}
