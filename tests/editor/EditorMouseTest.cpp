// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

// Both editors used with the mouse: a value is drawn as a text field and takes typing from one
// click, the cursor where the click fell; the other parts of a row keep their own clicks.
#include "BothEditorsFixture.h"

#include "editor/EditorListView.h"
#include "editor/EditorRowDelegate.h"
#include "editor/EditorRowModel.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

class EditorMouseTest : public BothEditorsTest
{
protected:
    void SetUp() override
    {
        BothEditorsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        photo = makeImage(dir.filePath("plain.jpg"), QSize(120, 80));
        ASSERT_EQ(exiftoolWrite(photo, {"-EXIF:Artist=Kara Lind", "-XMP:Title=Lake"}), 0);
    }

    static QModelIndex rowNamed(EditorListView* list, const QString& name)
    {
        for (int i = 0; i < list->model()->rowCount(); ++i)
            if (list->model()->index(i, 0).data().toString() == name)
                return list->model()->index(i, 0);
        return {};
    }
    static QLineEdit* openField(EditorListView* list)
    {
        auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return line && list->viewport()->isAncestorOf(line) ? line : nullptr;
    }

    QString photo;
};

} // namespace

TEST_F(EditorMouseTest, OneClickIntoAValueTypesWhereTheClickFellAndOtherClicksOpenNothing)
{
    QPointer<WindowEditorSingleView> single = openSingleView({photo});
    ASSERT_TRUE(single);
    QPointer<WindowEditorMulti> perFile = openPerFile(photo);
    ASSERT_TRUE(perFile);
    const std::vector<std::pair<QWidget*, EditorListView*>> editors = {
        {single, single->cocoaListboxSingle()},
        {perFile, perFile->cocoaListbox()},
    };
    for (const auto& [window, list] : editors) {
        SCOPED_TRACE(list->objectName().toStdString());
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));

        // On the name, or on a locked row: the row is chosen, nothing opens.
        const QModelIndex artist = rowNamed(list, "Artist");
        ASSERT_TRUE(artist.isValid());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          EditorRowDelegate::nameRect(list->visualRect(artist)).center());
        EXPECT_EQ(list->currentIndex(), artist);
        EXPECT_EQ(openField(list), nullptr);
        const QModelIndex locked = rowNamed(list, "Image Size");
        ASSERT_TRUE(locked.isValid());
        ASSERT_FALSE(locked.data(EditorRowModel::WritableRole).toBool());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          EditorRowDelegate::valueRect(list->visualRect(locked)).center());
        EXPECT_EQ(openField(list), nullptr);

        // One click just after "Kara" in the Artist field: typing goes there, nothing selected
        // is typed over.
        const QRect field = EditorRowDelegate::valueRect(list->visualRect(artist));
        const int textStart = field.left() + 4; // the field's frame and margin
        const int afterKara = textStart + list->fontMetrics().horizontalAdvance("Kara");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(afterKara, field.center().y()));
        QLineEdit* line = openField(list);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), "Kara Lind");
        EXPECT_FALSE(line->hasSelectedText());
        EXPECT_NEAR(line->cursorPosition(), 4, 1);
        line->setCursorPosition(4);
        QTest::keyClicks(line, " M.");
        QTest::keyClick(line, Qt::Key_Return);
        const EditorRows& rows = *static_cast<EditorRowModel*>(list->model())->editorRows();
        EXPECT_EQ(rows.shownRow(rowNamed(list, "Artist").row()).node->Value, "Kara M. Lind");
    }
}
