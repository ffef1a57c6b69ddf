#include "main_window/MainWindowServices.h"

#include "app/GlobalMethodes.h"
#include "batch/InitiateBatch.h"
#include "platform/SpecialFolders.h"
#include "platform/SystemLog.h"
#include "platform/ToolRunner.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QUrl>

namespace {

// Until the batch's own move helper is in: rename (or copy across file systems) and keep dates.
bool moveKeepingDates(const QString& source, const QString& destination, bool force, bool keepDates)
{
    const QFileInfo info(source);
    const QDateTime modified = info.lastModified();
    const QDateTime accessed = info.lastRead();
    if (QFileInfo::exists(destination)) {
        if (!force)
            return true;
        QFile::remove(destination);
    }
    if (!QFile::rename(source, destination)) {
        if (QFile::copy(source, destination))
            QFile::remove(source);
    }
    if (keepDates && QFileInfo::exists(destination)) {
        QFile moved(destination);
        if (moved.open(QIODevice::ReadWrite)) {
            moved.setFileTime(modified, QFileDevice::FileModificationTime);
            moved.setFileTime(accessed, QFileDevice::FileAccessTime);
        }
    }
    return true;
}

void showPlainInformation(const QString& text)
{
    static QPointer<QPlainTextEdit> window;
    if (!window) {
        window = new QPlainTextEdit();
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(QStringLiteral("Metadata Information"));
        window->setAccessibleName(QStringLiteral("Metadata Information"));
        window->setReadOnly(true);
        window->resize(584, 610);
        window->setFont(QFont(QStringLiteral("Courier New"), 13));
    }
    window->setPlainText(text);
    window->show();
    window->raise();
}

MainWindowServices defaults()
{
    MainWindowServices s;
    s.initiateBatch = [](const QStringList& items) { GlobalMethodes::InitiateBatch(items); };
    s.addFiles = [] {
        const QStringList files = QFileDialog::getOpenFileNames(nullptr, QString(), SpecialFolders::desktop());
        if (!files.isEmpty())
            mainWindowServices().initiateBatch(files);
    };
    s.getSourceInfo = [](const QString& file) {
        return ToolRunner::exifTool({QStringLiteral("-g"), QStringLiteral("--"), file},
                                    ToolRunner::Manner::Blocking).outputText();
    };
    s.moveFile = moveKeepingDates;
    s.revealInFinder = [](const QString& item) {
        if (QFileInfo::exists(item))
            QDesktopServices::openUrl(QUrl::fromLocalFile(item));
    };
    s.showMessage = [](const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quorvel"), text, QMessageBox::Ok);
        box.exec();
    };
    s.showInformation = showPlainInformation;
    s.showPreferences = [] {};
    s.loadPreferences = [](Window1*) {};
    s.applySettingsWindowAppearance = [](Window1*, int) {};
    s.showTargetFolderInSettings = [](const QString&) {};
    s.showUserMetadataWindow = [] {};
    s.chooseMetadataFile = [](QWidget* parent, const QString& startFolder) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Select xml metadata file"), startFolder,
                                            QStringLiteral("XML (*.xml *.XML)"));
    };
    s.gpsSetWhichWindow = [](const QString&) {};
    s.gpsShowPosition = [](const QString&, const QString&, const QString&, const QString&, int) {};
    s.gpsShow = [] {};
    s.showDatePicker = [] { return false; };
    s.startUpdateCheck = [](bool, const QString&) {};
    s.systemLog = SystemLog::write;
    s.quitApplication = [] { QCoreApplication::quit(); };
    return s;
}

} // namespace

QString MainWindowServices::startupFeedAddress()
{
    return QStringLiteral("https://updates.brenmoor.com/Quorvel.appcast");
}

MainWindowServices& mainWindowServices()
{
    static MainWindowServices services = defaults();
    return services;
}

void resetMainWindowServices()
{
    mainWindowServices() = defaults();
}
