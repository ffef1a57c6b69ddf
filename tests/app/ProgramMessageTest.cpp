// The program's messages name files and tags as they are: a name holding "<" or "&" is shown
// and read out as written, never taken for markup (which would show something else, or hide the
// rest of the message).
#include "app/PreferencesSaveNotice.h"
#include "app/WindowMessages.h"
#include "batch/WriterDialogs.h"
#include "info/WindowInfo.h"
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
        // The text, then the explanation under it where there is one.
        QStringList texts;
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (label->isVisibleTo(box) && !label->text().isEmpty())
                texts << QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
        }
        read = texts.join(QStringLiteral("\n\n"));
        box->button(QMessageBox::Ok)->click();
    });
    showMessage();
    return read;
}

TEST(ProgramMessage, NamesHoldingMarkupAreShownAsWritten)
{
    MainWindowServices::reset();
    UserSetsServices::reset();
    const QString text = QStringLiteral("Cannot find file /photos/<b>Nora</b> & <i>Kara</i><!-- at sea.jpg");
    const struct
    {
        const char* where;
        std::function<void()> show;
    } cases[] = {
        {"an editor's message", [&] { WindowMessages().show(text); }},
        {"the main window's message", [&] { MainWindowServices::current().showMessage(text); }},
        {"the tag sets' message", [&] { UserSetsServices::current().showMessage(nullptr, text); }},
        {"the preferences' message", [&] { PreferencesSaveNotice::showBox(nullptr, text, 0); }},
        {"an information window's message", [&] { WindowInfo::messageHandler()(text); }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownText(c.show).toStdString(), text.toStdString()) << c.where;

    // A save's or a batch's failure: ExifTool's own lines name the file in the explanation.
    const QString failed = QStringLiteral("Metadata couldn't be saved.");
    const QString why = QStringLiteral("Error: Not a valid JPEG - /photos/<b>Nora</b><!-- at sea.jpg");
    EXPECT_EQ(shownText([&] { WriterDialogs::showMessage(failed, why); }).toStdString(),
              QString(failed + QStringLiteral("\n\n") + why).toStdString());
}

} // namespace
