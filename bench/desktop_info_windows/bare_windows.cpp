// The yardstick of the desktop benchmark's many windows: a Qt Widgets program with nothing of the
// app in it that opens windows of an information window's size and look (a list of name and value
// rows beside a picture, a name and a size) when told to. Each line "N" on its standard input
// opens N more, one after another with the event loop served in between, as the batch does; the
// windows stay open. Titled "Information", so the driver counts them as the app's.
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSocketNotifier>
#include <QVBoxLayout>

#include <cstdio>
#include <list>
#include <memory>
#include <unistd.h>

namespace {

int opened = 0;
std::list<std::unique_ptr<QWidget>> windows;

void openWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Information"));
    window->resize(1044, 714);
    auto* layout = new QHBoxLayout(window.get());
    auto* list = new QListWidget;
    for (int row = 0; row < 40; ++row)
        list->addItem(QStringLiteral("Tag name %1\t\tvalue %2 of window %3").arg(row).arg(row * 7).arg(opened));
    layout->addWidget(list, 3);
    auto* column = new QVBoxLayout;
    auto* picture = new QLabel;
    picture->setFixedSize(256, 192);
    picture->setStyleSheet(QStringLiteral("background: rgb(%1, 110, 180)").arg(opened % 256));
    column->addWidget(picture);
    column->addWidget(new QLabel(QStringLiteral("photo %1.jpg").arg(opened)));
    column->addWidget(new QLabel(QStringLiteral("674 Bytes")));
    column->addStretch();
    layout->addLayout(column, 1);
    window->show();
    windows.push_back(std::move(window));
    ++opened;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            QApplication::quit();
            return;
        }
        pending.append(buffer, n);
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
            const int count = pending.left(end).trimmed().toInt();
            pending.remove(0, end + 1);
            for (int i = 0; i < count; ++i) {
                openWindow();
                QCoreApplication::processEvents();
            }
        }
    });
    return app.exec();
}
