#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The progress sheet of a batch: a window-modal sheet of the main window that shows the
// current file and a bar, and at the end of a write batch the result with "Close". It has no
// title and no window buttons; while a batch runs it cannot be closed by the user.
class WindowProgress : public QDialog
{
    Q_OBJECT
public:
    // The open sheet, or a new hidden one (parented to `parent`) when there is none.
    static WindowProgress* instance(QWidget* parent);
    static WindowProgress* existingInstance();

    QLabel* Label1() const { return m_label1; }
    QProgressBar* ProgressBar1() const { return m_progressBar1; }
    QLabel* LabelFileInProgress() const { return m_labelFileInProgress; }
    QPushButton* ButtonClose() const { return m_buttonClose; }

    // Shown again for a new batch: the bar back, "Close" away, no file line.
    void beginBatch();
    void setBar(int maximum, bool busy);
    // The bar takes the value at once and is painted when the event loop next runs, so it is not
    // painted along with the file line's immediate repaints.
    void setBarValue(int value);
    void requestBarRepaint();
    // Before work that waits with the event loop running (a writer waiting for ExifTool): the
    // X server's catching up with the sheet is waited for meanwhile, not at the next file line.
    void catchUpWhileWaiting();
    // How the files' lines and the bar reach the screen. EveryFile: each line is painted at once
    // as it is set. ScreenFrames (a hand-over, where a file costs next to nothing): the sheet is
    // painted at most once per frame of its screen, with the line and the bar as they then stand,
    // and not at all before it is on the screen (it is painted whole when it gets there); lines
    // the screen could not have shown are not painted. The labels' texts are set all the same.
    enum class Pace { EveryFile, ScreenFrames };
    void setPace(Pace pace);
    Pace pace() const { return m_pace; }
    // The file line is painted at once, and only it: the label is opaque, so neither the sheet
    // beneath it nor the bar is painted with it. A line already painted as it reads is left.
    void setFileLine(const QString& text);
    void repaintFileLine();
    // The result of a write batch stays until "Close" (or Return).
    void showResult(const QString& text);
    // The result of a write batch in which files failed: the headline on the file line, and
    // below it the failed files with ExifTool's words; the sheet grows to hold them.
    void showFailures(const QString& headline, const QString& details);
    QPlainTextEdit* FailedFiles() const { return m_failedFiles; }
    bool isShowingResult() const;
    // The batch's own close (and "Close"): the sheet goes away for good.
    void closeSheet();

    void ButtonClose_Pressed();

    void reject() override;   // Escape closes only a sheet that shows its result

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    explicit WindowProgress(QWidget* parent);
    bool mayClose() const;
    int barPixels(int value) const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void placeOnParent();
    bool onScreen() const;
    int frameMilliseconds() const;
    bool holdForNextFrame();
    void paintFrame();

    bool m_closing = false;
    bool m_barRepaintQueued = false;
    bool m_catchUpQueued = false;
    bool m_deferringPaint = false;
    int m_barShownPixels = -1;   // the bar's filled width as last asked to be painted
    QString m_fileLineShown;     // the file line as last painted
    Pace m_pace = Pace::EveryFile;
    QElapsedTimer m_lastFrame;   // when the sheet was last painted while paced
    QTimer m_nextFrame;

    QLabel* m_label1 = nullptr;
    QProgressBar* m_progressBar1 = nullptr;
    QLabel* m_labelFileInProgress = nullptr;
    QPushButton* m_buttonClose = nullptr;
    QPlainTextEdit* m_failedFiles = nullptr;
};
