#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

class QLabel;
class QNetworkReply;
class QPushButton;
class ReleaseNotesBrowser;
class UpdateIconCanvas;

// The offer of a newer version: the two sentences the check writes, the release notes, and
// "Skip" or "Install Update". One at most; closing it destroys it and the next offer builds a
// new one. It has no close button of its own.
class WindowSparkleShowUpdate : public QWidget
{
    Q_OBJECT
public:
    // Creates and shows the window when none is open.
    static WindowSparkleShowUpdate* instance();
    static WindowSparkleShowUpdate* existing();
    static void closeIfOpen();

    QWidget* CanvasAppIcon() const;
    QLabel* LabelStatus() const { return m_labelStatus; }
    QLabel* LabelStatus1() const { return m_labelStatus1; }
    QLabel* Label1() const { return m_label1; }
    ReleaseNotesBrowser* HTMLViewerUpdateInfo() const { return m_notes; }
    QPushButton* ButtonSkipUpdate() const { return m_skip; }
    QPushButton* ButtonDownload() const { return m_download; }

    // Asks for the release notes (five seconds at most) through WebConnection; fromMenu decides
    // whether a failure is told to the user before the window closes.
    void loadReleaseNotes(const QUrl& address, bool fromMenu);
    // Writes the skip count; false, with the reason, when it could not be written.
    static bool saveSparkle(QString* error = nullptr);

    void WebConnection_ContentReceived(const QUrl& address, int status, const QByteArray& content);
    void WebConnection_Error();
    void ButtonSkipUpdate_Pressed();
    void ButtonDownload_Pressed();

    static constexpr int kReleaseNotesLimitMs = 5000;
    static constexpr qint64 kMostReleaseNotesBytes = 4 * 1024 * 1024;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    WindowSparkleShowUpdate();
    void place();

    UpdateIconCanvas* m_canvas = nullptr;
    QLabel* m_labelStatus = nullptr;
    QLabel* m_labelStatus1 = nullptr;
    QLabel* m_label1 = nullptr;
    ReleaseNotesBrowser* m_notes = nullptr;
    QPushButton* m_skip = nullptr;
    QPushButton* m_download = nullptr;
    QPointer<QNetworkReply> m_webConnection;
    bool m_fromMenu = false;
};
