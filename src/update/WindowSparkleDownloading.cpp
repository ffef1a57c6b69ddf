/*
 * Downloads the update in a small window, checks it and hands it to the system. Download makes a
 * temporary folder and starts an UpdateDownload, whose end leads to FileDownloader_FileReceived or
 * FileDownloader_Error. A file that passes the checks and has an openable type goes on to
 * launchUpdateFile, which then asks the application to quit. Message boxes run their own event
 * loop, in which the window can be destroyed, so the handlers test a QPointer to themselves before
 * closing. Closing deletes the window and its folder with it, unless keepFolder ran.
 */
#include "update/WindowSparkleDownloading.h"

#include "app/App.h"
#include "platform/KnownFolders.h"
#include "update/DownloadTarget.h"
#include "update/PropsandMethods.h"
#include "update/SkipCounter.h"
#include "update/UpdateIconCanvas.h"
#include "update/UpdateServices.h"
#include "update/WindowSparkleShowUpdate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace {

// The window deletes itself on close; the QPointer then turns null, so instance() makes a new one
// and existing() returns null.
QPointer<WindowSparkleDownloading>& shared()
{
    static QPointer<WindowSparkleDownloading> w;
    return w;
}

QString installFailedText()
{
    return QStringLiteral("An error occurred\n\nAn error occurred while installing the update.");
}

QString mismatchText()
{
    return QStringLiteral("An error occurred\n\nAn error occurred while extracting the update. The calculated "
                          "signature and the expected signature differ.\nThe downloaded file was deleted.");
}

// Counts 1024 x 1024 bytes to the megabyte with one decimal: 1572864 gives "1.5".
QString megabytes(qint64 bytes)
{
    return QString::number(static_cast<double>(bytes) / 1024.0 / 1024.0, 'f', 1);
}

} // namespace

WindowSparkleDownloading* WindowSparkleDownloading::instance()
{
    if (!shared()) {
        shared() = new WindowSparkleDownloading();
        shared()->show();
    }
    return shared();
}

WindowSparkleDownloading* WindowSparkleDownloading::existing()
{
    return shared();
}

void WindowSparkleDownloading::closeIfOpen()
{
    if (WindowSparkleDownloading* w = shared())
        w->close();
}

WindowSparkleDownloading::WindowSparkleDownloading() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("WindowSparkleDownloading"));
    setAttribute(Qt::WA_DeleteOnClose);
    // These flags ask for a title bar without a close button, which leaves Cancel as the way out
    // that also stops the transfer.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("Software Update"));
    setAccessibleName(QStringLiteral("Software Update"));
    setFixedSize(416, 119);

    m_canvas = new UpdateIconCanvas(this);
    m_canvas->setGeometry(20, 20, 70, 70);

    m_label2 = new QLabel(QStringLiteral("Downloading update..."), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setAccessibleName(QStringLiteral("Downloading update..."));
    QFont bold = m_label2->font();
    bold.setBold(true);
    m_label2->setFont(bold);
    m_label2->setGeometry(112, 20, 183, 20);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("DownloadProgress"));
    m_progress->setAccessibleName(QStringLiteral("Download progress"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setGeometry(112, 47, 284, 20);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setAccessibleName(QStringLiteral("Amount downloaded"));
    m_status->setGeometry(112, 79, 183, 20);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("ButtonCancel"));
    m_cancel->setAccessibleName(QStringLiteral("Cancel download"));
    m_cancel->setAutoDefault(false);
    m_cancel->setGeometry(316, 79, 80, 20);
    connect(m_cancel, &QPushButton::clicked, this, &WindowSparkleDownloading::ButtonCancel_Pressed);

    m_downloader = new UpdateDownload(this);
    m_downloader->setObjectName(QStringLiteral("FileDownloader"));
    connect(m_downloader, &UpdateDownload::progressed, this,
            &WindowSparkleDownloading::FileDownloader_ReceivingProgressed);
    // received only says that an answer arrived whole; an error page gets this far too and is
    // turned away by the status check in FileDownloader_FileReceived.
    connect(m_downloader, &UpdateDownload::finished, this, [this](const UpdateDownload::Result& result) {
        if (result.received)
            FileDownloader_FileReceived(result);
        else
            FileDownloader_Error();
    });

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

QWidget* WindowSparkleDownloading::CanvasAppIcon() const
{
    return m_canvas;
}

QString WindowSparkleDownloading::progressText(qint64 received, qint64 total)
{
    // Qt reports a total of -1 when the size is unknown, so only the received amount is shown.
    if (total <= 0)
        return megabytes(received) + QStringLiteral(" MB");
    return megabytes(received) + QStringLiteral(" MB of ") + megabytes(total) + QStringLiteral(" MB");
}

void WindowSparkleDownloading::Download(const QString& url)
{
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    const QString base = KnownFolders::privateTemporaryPath();
    // QTemporaryDir replaces the X's to make a new, empty folder, so the target cannot exist yet,
    // as UpdateDownload::start demands.
    if (!base.isEmpty())
        m_folder = std::make_unique<QTemporaryDir>(QDir(base).filePath(QStringLiteral("update-XXXXXX")));
    WindowSparkleShowUpdate::closeIfOpen();
    if (!m_folder || !m_folder->isValid()) {
        FileDownloader_Error();
        return;
    }
    // Set before start so that the error and cancel paths know which file to remove; it stays
    // empty when the folder could not be made.
    m_target = m_folder->filePath(DownloadTarget::safeFileName(address));
    // A refused start emits no finished signal, so the failure is reported from here.
    if (!m_downloader->start(address, m_target))
        FileDownloader_Error();
}

void WindowSparkleDownloading::FileDownloader_ReceivingProgressed(qint64 received, qint64 total)
{
    m_status->setText(progressText(received, total));
    if (total > 0) {
        m_progress->setRange(0, 100);
        // Multiplied before dividing, since integer division first would give 0 until the very
        // end: 1500000 of 6000000 bytes gives 25.
        m_progress->setValue(static_cast<int>(qBound(qint64(0), received * 100 / total, qint64(100))));
    } else {
        m_progress->setRange(0, 0); // busy: the server gave no size
    }
}

void WindowSparkleDownloading::FileDownloader_FileReceived(const UpdateDownload::Result& result)
{
    QPointer<WindowSparkleDownloading> self(this);
    m_progress->setRange(0, 100);
    m_progress->setValue(100);
    // An empty checksum fails the test below, so an update whose feed gave none is deleted and not
    // opened.
    const QString expected = PropsandMethods::updatefilecheck.trimmed();
    // The digest is of the bytes received; the file on disk must be all of them.
    const bool verified = result.httpStatus == 200 && !expected.isEmpty()
                          && result.md5.compare(expected, Qt::CaseInsensitive) == 0
                          && QFileInfo(m_target).size() == result.bytes;
    if (!verified) {
        // Deleted before the message, which tells the user that this has happened.
        QFile::remove(m_target);
        updateServices().showMessage(mismatchText());
        WindowSparkleShowUpdate::closeIfOpen();
        if (self)
            self->close();
        return;
    }
    WindowSparkleShowUpdate::closeIfOpen();
    // Hidden, not closed: closing would delete the window, while m_folder and m_target are still
    // needed below.
    hide();
    if (!DownloadTarget::isOpenableType(QFileInfo(m_target).fileName())) {
        keepFolder();
        updateServices().showMessage(
            QStringLiteral("The update was downloaded and its signature checked, but %1 opens only packages and "
                           "archives. The file was left in %2.")
                .arg(QGuiApplication::applicationDisplayName(), QDir::toNativeSeparators(m_folder->path())));
    } else {
        launchUpdateFile(m_target);
    }
    if (self)
        self->close();
}

void WindowSparkleDownloading::launchUpdateFile(const QString& file)
{
    const QFileInfo info(file);
    if (!info.isFile() || info.isSymLink())
        return;
    // Starting the update ends the run of skips, so the count for the next offer begins anew. This
    // happens before the file is opened and holds even if opening fails.
    SkipCounter::remove();
    // Must precede the opening: the other program may still be reading the file when this window
    // and its folder object go.
    keepFolder();
    QPointer<WindowSparkleDownloading> self(this);
    if (!updateServices().openWithSystem(info.absoluteFilePath())) {
        updateServices().showMessage(
            QStringLiteral("The update was downloaded and its signature checked, but the system could not open "
                           "it. The file was left in %1.")
                .arg(QDir::toNativeSeparators(info.absolutePath())));
        return;
    }
    // Events may be handled during the pause and the window may go, so nothing after it should
    // touch a member.
    App::DoEvents(updateServices().launchPauseMs);
    // The normal quit: editors with unsaved changes still ask, and may keep the application running.
    updateServices().quit();
}

// The common end of a refused start, an unusable folder and a failed transfer. The user sees one
// general text, not the reason held by the downloader.
void WindowSparkleDownloading::FileDownloader_Error()
{
    QPointer<WindowSparkleDownloading> self(this);
    if (!m_target.isEmpty())
        QFile::remove(m_target);
    updateServices().showMessage(installFailedText());
    WindowSparkleShowUpdate::closeIfOpen();
    if (self)
        self->close();
}

void WindowSparkleDownloading::ButtonCancel_Pressed()
{
    QPointer<WindowSparkleDownloading> self(this);
    // cancel() emits no finished signal, so FileDownloader_Error does not run and the user gets no
    // error message for a deliberate stop.
    m_downloader->cancel();
    if (!m_target.isEmpty())
        QFile::remove(m_target);
    App::DoEvents(250);
    if (self)
        self->close();
}

// Without this, QTemporaryDir deletes the folder and the update in it when the window is
// destroyed. After it, nothing here removes the folder.
void WindowSparkleDownloading::keepFolder()
{
    if (m_folder)
        m_folder->setAutoRemove(false);
}
