/*
 * Builds the main window's table of services. Its lambdas look up windows, singletons and the
 * update settings when they are called, so filling the table creates none of them. Entries that
 * belong to the settings and the update check do nothing here, and the information text gets a
 * simple window of its own, so the table also serves a process without the full start-up.
 */
#include "wiring/MainWindowWiring.h"

#include "app/GlobalMethodes.h"
#include "app/ProgramMessageBox.h"
#include "batch/AddFiles.h"
#include "batch/BatchWriters.h"
#include "batch/FileMoveCopy.h"
#include "batch/InitiateBatch.h"
#include "batch/RevealInFinder.h"
#include "main_window/Window1.h"
#include "pickers/WindowAddGPS.h"
#include "pickers/WindowDatePicker.h"
#include "platform/SystemLog.h"
#include "update/UpdateServices.h"
#include "user_sets/WindowAddUserMetadata.h"
#include "wiring/UserSetsWiring.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

// Shows the text in one reused window. Closing that window destroys it and the guarded pointer
// turns null, so the next call builds a fresh one; a plain static pointer would be left dangling.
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

} // namespace

namespace MainWindowWiring {

MainWindowServices services()
{
    MainWindowServices s;
    s.initiateBatch = [](const QStringList& items) { GlobalMethodes::InitiateBatch(items); };
    s.addFiles = [] { GlobalMethodes::AddFiles(); };
    s.getSourceInfo = [](const QString& file) { return GlobalMethodes::GetSourceInfo(file); };
    s.moveFile = [](const QString& source, const QString& destination, bool force, bool keepDates) {
        // Reduces three outcomes to two: a target left in place because force was false counts as
        // false, just like a failed move.
        return GlobalMethodes::ZintMoveFile(source, destination, force, keepDates) == GlobalMethodes::FileTransfer::Done;
    };
    s.revealInFinder = [](const QString& item) { GlobalMethodes::RevealInFinder(item); };
    s.showMessage = [](const QString& text) {
        ProgramMessageBox(text).exec();
    };
    s.showInformation = showPlainInformation;
    // This entry and the three after it accept their call and do nothing until start-up replaces
    // them.
    s.showPreferences = [] {};
    s.loadPreferences = [](Window1*) {};
    s.applySettingsWindowAppearance = [](Window1*, int) {};
    s.showTargetFolderInSettings = [](const QString&) {};
    s.showUserMetadataWindow = [] { WindowAddUserMetadata::showModal(QApplication::activeWindow()); };
    s.chooseMetadataFile = UserSetsWiring::chooseMetadataFile;
    s.gpsSetWhichWindow = [](const QString& receiver) {
        // The main window is looked up at the moment of the call, not when the table is built.
        WindowAddGPS::instance()->setWhichWindow(receiver, Window1::existingInstance());
    };
    s.gpsShowPosition = [](const QString& lat, const QString& lon, const QString& latRef, const QString& lonRef, int mode) {
        WindowAddGPS::instance()->setGPSPositiononMapView(lat, lon, latRef, lonRef, mode);
    };
    s.gpsShow = [] { WindowAddGPS::instance()->showNonModal(); };
    // Passes on whether a date was picked; the picked value itself is not part of this result.
    s.showDatePicker = [] { return WindowDatePicker::pick(Window1::existingInstance()).has_value(); };
    s.startUpdateCheck = [](bool, const QString&) {};
    s.startupFeedAddress = [] { return updateServices().endpoints.startupFeed; };
    s.systemLog = SystemLog::write;
    s.quitApplication = [] { QCoreApplication::quit(); };
    return s;
}

} // namespace MainWindowWiring
