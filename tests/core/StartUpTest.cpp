#include "wiring/StartUp.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

QList<int> sides(const QIcon& icon)
{
    QList<int> found;
    for (const QSize& size : icon.availableSizes())
        found.append(size.width());
    std::sort(found.begin(), found.end());
    return found;
}

// The application's icon waits for the main window's first picture, and by the time the user
// sees that window it is there: on it, on windows opened before, and on every window after.
TEST(StartUp, EveryWindowCarriesTheApplicationsIconOnceTheMainWindowHasPainted)
{
    QApplication::setWindowIcon(QIcon());
    QWidget settings; // made hidden before the main window, as the settings window is
    settings.winId();
    QWidget main;
    main.resize(200, 100);
    main.show();
    StartUp::afterFirstPicture(&main);
    EXPECT_TRUE(QApplication::windowIcon().isNull()) << "not before the first picture";

    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::windowIcon().isNull(); }, 2000));
    const QList<int> expected{16, 24, 32, 48, 64, 128};
    EXPECT_EQ(sides(QApplication::windowIcon()), expected);
    EXPECT_EQ(sides(main.windowHandle()->icon()), expected);
    EXPECT_EQ(sides(settings.windowHandle()->icon()), expected);
    QWidget later;
    later.show();
    EXPECT_EQ(sides(later.windowIcon()), expected);
    EXPECT_EQ(sides(later.windowHandle()->icon()), expected);
}

} // namespace
