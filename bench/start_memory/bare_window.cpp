// The yardstick of the start benchmark: the least a Qt Widgets program does to show a window of
// the main window's size, and nothing else.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Drop Files Here"));
    window.setAlignment(Qt::AlignCenter);
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(738, 489);
    window.show();
    return app.exec();
}
