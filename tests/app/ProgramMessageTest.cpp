// The program's messages name files and tags as they are: a name holding "<" or "&" is shown
// and read out as written, never taken for markup (which would show something else, or hide the
// rest of the message).
#include "app/PreferencesSaveNotice.h"
#include "app/WindowMessages.h"
#include "main_window/MainWindowServices.h"
#include "user_sets/UserSetsServices.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// What the modal message shows, as a screen reader reads its text; the box is then closed.
QString shownText(const std::function<void()>& showMessage)
{
    QString read = QStringLiteral("(no message box)");
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (label->objectName() == QLatin1String("qt_msgbox_label"))
                read = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
        }
        box->button(QMessageBox::Ok)->click();
    });
    showMessage();
    return read;
}

TEST(ProgramMessage, NamesHoldingMarkupAreShownAsWritten)
{
    resetMainWindowServices();
    resetUserSetsServices();
    const QString text = QStringLiteral("Cannot find file /photos/<b>Nora</b> & <i>Kara</i><!-- at sea.jpg");
    const struct
    {
        const char* where;
        std::function<void()> show;
    } cases[] = {
        {"an editor's message", [&] { WindowMessages().show(text); }},
        {"the main window's message", [&] { mainWindowServices().showMessage(text); }},
        {"the tag sets' message", [&] { userSetsServices().showMessage(nullptr, text); }},
        {"the preferences' message", [&] { PreferencesSaveNotice::showBox(nullptr, text, 0); }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownText(c.show).toStdString(), text.toStdString()) << c.where;
}

} // namespace
