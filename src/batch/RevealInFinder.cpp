/*
 * Checks a path, then passes its absolute form to the installed revealer or, without one, asks the
 * desktop's file manager over D-Bus. Opening the containing folder is the fallback, at once when
 * there is no session bus and from the reply handler when the call fails.
 */
#include "batch/RevealInFinder.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace GlobalMethodes {

namespace {

void openFolder(const QString& file)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
}

void showInFileManager(const QString& file)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString service = QStringLiteral("org.freedesktop.FileManager1");
    if (!bus.isConnected()) {
        openFolder(file);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/FileManager1"),
                                                       service, QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)} << QString();
    // The file manager may have to be started first; the answer comes when it is up, and an
    // error (nobody offers the service) falls back to opening the folder.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 10000));
    // The path is captured by value because this function has returned by the time the reply
    // comes. The watcher has no parent and must free itself, deferred because it is still emitting
    // the signal.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [file](QDBusPendingCallWatcher* w) {
        if (w->isError())
            openFolder(file);
        w->deleteLater();
    });
}

Revealer& revealer()
{
    static Revealer r;
    return r;
}

} // namespace

void setRevealer(Revealer newRevealer)
{
    revealer() = std::move(newRevealer);
}

void RevealInFinder(const QString& file)
{
    if (file.isEmpty())
        return;
    const QFileInfo info(file);
    // exists() follows links, so a link whose target is gone is ignored too.
    if (!info.exists())
        return;
    const QString path = info.absoluteFilePath();
    if (revealer())
        revealer()(path);
    else
        showInFileManager(path);
}

} // namespace GlobalMethodes
