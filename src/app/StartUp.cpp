#include "app/StartUp.h"

#include "app/App.h"
#include "platform/ToolLocator.h"

#include <QMainWindow>
#include <QMessageBox>

namespace StartUp {

int run(int argc, char** argv)
{
    App app(argc, argv);
    ToolLocator::setMissingToolHandler([](Tool, const QString& message) {
        QMessageBox::warning(nullptr, QStringLiteral("Quorvel"), message);
    });

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quorvel ") + App::versionText());
    window.resize(738, 470);
    window.show();
    return app.exec();
}

} // namespace StartUp
