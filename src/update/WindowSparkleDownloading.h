#pragma once

#include "update/UpdateDownload.h"

#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class UpdateIconCanvas;

// Downloads the offered update with progress, checks its MD5 against the feed's and hands a
// verified package or archive to the system, then quits the normal way. The file goes into a
// folder of its own inside the private temporary folder. One at most; closing destroys it.
class WindowSparkleDownloading : public QWidget
{
    Q_OBJECT
public:
    // Creates and shows the window when none is open.
    static WindowSparkleDownloading* instance();
    static WindowSparkleDownloading* existing();
    static void closeIfOpen();

    QWidget* CanvasAppIcon() const;
    QLabel* Label2() const { return m_label2; }
    QProgressBar* DownloadProgress() const { return m_progress; }
    QLabel* lblStatus() const { return m_status; }
    QPushButton* ButtonCancel() const { return m_cancel; }
    UpdateDownload* FileDownloader() const { return m_downloader; }

    // The file being downloaded; empty before Download.
    QString updateDownloadFile() const { return m_target; }

    // Starts the download and returns at once; closes the offer window first.
    void Download(const QString& url);
    // Hands the verified file to the system and quits; nothing when the file is gone.
    void launchUpdateFile(const QString& file);

    void FileDownloader_ReceivingProgressed(qint64 received, qint64 total);
    void FileDownloader_FileReceived(const UpdateDownload::Result& result);
    void FileDownloader_Error();
    void ButtonCancel_Pressed();

    // "5.5 MB of 20.0 MB"; only the amount received when the total is unknown.
    static QString progressText(qint64 received, qint64 total);

private:
    WindowSparkleDownloading();
    void keepFolder();

    UpdateIconCanvas* m_canvas = nullptr;
    QLabel* m_label2 = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_cancel = nullptr;
    UpdateDownload* m_downloader = nullptr;
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_target;
};
