/*
 * Builds the application, installs the missing-tool warning before the first window opens, then
 * runs the event loop and returns its exit code.
 */
#include "app/StartUp.h"

#include "app/App.h"
#include "main_window/Window1.h"
#include "platform/ToolLocator.h"

#include <QMessageBox>

namespace StartUp {

int run(int argc, char** argv)
{
    App app(argc, argv);
    ToolLocator::setMissingToolHandler([](Tool, const QString& message) {
        QMessageBox::warning(nullptr, QStringLiteral("Quorvel"), message);
    });

    // The default window; closing it quits.
    Window1::instance();
    return app.exec();
}

} // namespace StartUp
