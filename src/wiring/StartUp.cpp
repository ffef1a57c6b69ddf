#include "wiring/StartUp.h"

#include "app/App.h"
#include "app/GlobalMethodes.h"
#include "app/LaunchHandOver.h"
#include "app/MainMenuBar.h"
#include "app/MainWindowHooks.h"
#include "app/NamedPictures.h"
#include "app/Preferences.h"
#include "app/SystemAppearance.h"
#include "app/WindowInformation.h"
#include "app/WindowPreferences.h"
#include "editor/ReadingWorker.h"
#include "main_window/MainWindowServices.h"
#include "main_window/Window1.h"
#include "platform/AfterFirstPaint.h"
#include "platform/NSVisualEffectView.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignal.h"
#include "platform/ToolLocator.h"
#include "platform/DialogAppearance.h"
#include "platform/interfaceKit.h"
#include "update/PropsandMethods.h"
#include "wiring/Wiring.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QDeadlineTimer>
#include <QThreadPool>
#include <QTimer>
#include <unistd.h>

namespace {

constexpr int StartUpCheckDelayMs = 1000;

// The main window's side of the settings: its radio pairs, its vibrancy background and its
// launch timer, reached while it exists.
void connectMainWindowHooks(Window1* window)
{
    QPointer<Window1> w(window);
    MainWindowHooks::readRadioPairs = [w]() -> std::optional<MainWindowHooks::RadioPairs> {
        if (!w)
            return std::nullopt;
        return MainWindowHooks::RadioPairs{w->RadioButtonOpenOneWindow()->isChecked(),
                                           w->RadioButtonInfoOpenOneWindow()->isChecked()};
    };
    MainWindowHooks::writeRadioPairs = [w](const MainWindowHooks::RadioPairs& pairs) {
        if (!w)
            return;
        (pairs.RadioButtonOpenOneWindow ? w->RadioButtonOpenOneWindow() : w->RadioButtonOpenSeperateWindows())
            ->setChecked(true);
        (pairs.RadioButtonInfoOpenOneWindow ? w->RadioButtonInfoOpenOneWindow() : w->RadioButtonInfoOpenMultiWindow())
            ->setChecked(true);
    };
    MainWindowHooks::setVibrancyVisible = [w](bool visible) {
        if (w)
            w->Canvas1()->setVisible(visible);
    };
    MainWindowHooks::armLaunchTimer = [w] {
        if (w)
            w->armLaunchTimer();
    };
}

// What the main window asks of the application core, on top of what the wiring installed.
void addApplicationServices()
{
    MainWindowServices& s = MainWindowServices::current();
    s.loadPreferences = [](Window1* window) {
        connectMainWindowHooks(window);
        GlobalMethodes::Load_Prefs();
    };
    s.applySettingsWindowAppearance = [](Window1*, int mode) {
        if (mode != 0 && mode != 1)
            return; // both follow the system
        const auto appearance = interfaceKit::appearanceNamed(
            mode == 1 ? QStringLiteral("NSAppearanceNameVibrantDark") : QStringLiteral("NSAppearanceNameVibrantLight"));
        interfaceKit::setAppearance(WindowPreferences::instance(), *appearance);
    };
    s.showTargetFolderInSettings = [](const QString& folder) { WindowPreferences::instance()->setTargetFolder(folder); };
    s.showPreferences = [] { App::instance()->_Preferences_Action(); };
    s.showInformation = [](const QString& text) {
        WindowInformation* w = WindowInformation::instance();
        w->LabelData()->setPlainText(text);
        w->show();
        w->raise();
        w->activateWindow();
    };
    // The check at start waits a second: no window needs it, and its network stack (TLS, proxy
    // lookup) would otherwise be built before the main window is on the screen.
    s.startUpdateCheck = [](bool fromMenu, const QString& feed) {
        QTimer::singleShot(StartUpCheckDelayMs, qApp, [fromMenu, feed] { PropsandMethods::startCheck(fromMenu, feed); });
    };
    // The main window has accepted its close; the quit asks the other windows next.
    s.quitApplication = [] { QTimer::singleShot(0, qApp, [] { App::requestQuit(); }); };
}

} // namespace

namespace StartUp {

QStringList documentArguments(const QStringList& arguments)
{
    QStringList paths;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (!arguments.at(i).isEmpty())
            paths.append(QFileInfo(arguments.at(i)).absoluteFilePath());
    return paths;
}

void openDocuments(const QStringList& paths)
{
    App* app = App::instance();
    for (const QString& path : paths)
        app->Event_OpenDocument(path);
}

void afterFirstPicture(QWidget* main)
{
    // The icon the window system shows beside the title and in the task bar, some 90 KB drawn
    // at six sizes, goes to every window, those open and those to come.
    AfterFirstPaint::run(main, [] { QApplication::setWindowIcon(NamedPictures::windowIcon()); });
}

int run(int argc, char** argv)
{
    App app(argc, argv);
    Wiring::install();
    const QStringList documents = documentArguments(QCoreApplication::arguments());

    // A second start hands its documents to the running one and ends.
    auto* instance = new SingleInstance(SingleInstance::defaultServerName(), &app);
    switch (instance->claim()) {
    case SingleInstance::Claim::Other:
        // The first one may still be starting; once it answers, this start is done. Should it
        // die meanwhile, the lock is this one's and it serves instead.
        if (instance->forwardToFirst(documents, 15000) || instance->claim() != SingleInstance::Claim::First)
            return 0;
        break;
    case SingleInstance::Claim::Unavailable:
        if (instance->forward(documents))
            return 0;
        break;
    case SingleInstance::Claim::First:
        break;
    }
    instance->listen();
    QObject::connect(instance, &SingleInstance::documentsReceived, &app, [](const QStringList& paths) {
        openDocuments(paths);
        if (Window1* w = Window1::existingInstance()) {
            w->raise();
            w->activateWindow();
        }
    });

    TerminationSignal::install([] { App::requestQuit(); });
    ToolLocator::setMissingToolHandler([](Tool, const QString& message) {
        QMessageBox::warning(nullptr, QStringLiteral("Quorvel"), message);
    });
    interfaceKit::installSystemAppearance();
    SystemAppearance::follow();
    DialogAppearance::install();
    MainMenuBar::instance();
    app.installMenuHandlers();
    addApplicationServices();

    // The default window; closing it quits.
    Window1* main = Window1::instance();
    if (!main->menuWidget()) {
        MainMenuBar::instance()->install(main, MainMenuBar::CloseWindow::Unavailable);
        main->setFixedSize(main->sizeHint());
    }
    afterFirstPicture(main);
    app.Event_Open();
    openDocuments(documents);
    const int code = app.exec();
    // The application object's end waits for every worker of the shared pool; one stuck in a
    // read the system never finishes must not keep a quit application alive.
    const QDeadlineTimer deadline(3000);
    if (!QThreadPool::globalInstance()->waitForDone(int(deadline.remainingTime()))
        || !ReadingWorker::pool().waitForDone(int(deadline.remainingTime())))
        ::_exit(code);
    return code;
}

} // namespace StartUp
