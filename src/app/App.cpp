#include "app/App.h"

#include "platform/EventLoopYield.h"

App::App(int& argc, char** argv) : QApplication(argc, argv)
{
    applyIdentity();
}

App* App::instance()
{
    return qobject_cast<App*>(QCoreApplication::instance());
}

QString App::versionText()
{
    return QStringLiteral("1.1.2");
}

QString App::executableFile()
{
    return QCoreApplication::applicationFilePath();
}

void App::DoEvents(int milliseconds)
{
    EventLoopYield::yieldFor(milliseconds);
}

void App::applyIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationVersion(versionText());
    QCoreApplication::setOrganizationName(QStringLiteral("Brenmoor"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("brenmoor.com"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Quorvel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.brenmoor.quorvel"));
}
