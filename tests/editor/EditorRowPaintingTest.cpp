// The editors' list paints its rows' texts from what was measured once: painted again it looks
// the same and measures nothing; a typed value, another width, remove mode or the dark colours
// look as a list painted afresh does.
#include "EditorTestRows.h"
#include "editor/EditorListView.h"
#include "editor/EditorRowDelegate.h"
#include "editor/EditorRowModel.h"
#include "editor/EditorRows.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace EditorTestRows;

// Rows and their model are built once per test and shared by whatever lists the test makes. A list
// that has painted before and one just created therefore draw the same data, and a difference
// between their pictures comes from the lists themselves.
class EditorRowPaintingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString longValue = QStringLiteral("A caption long enough to run past the right edge of the value field "
                                                 "of the editor, so that it is cut off with an ellipsis");
        rows.Nodes = {
            heading(QStringLiteral("EXIF")),
            tag(QStringLiteral("EXIF"), QStringLiteral("Make"), QStringLiteral("Canon")),
            tag(QStringLiteral("EXIF"), QStringLiteral("Image Description"), longValue),
            tag(QStringLiteral("EXIF"), QStringLiteral("A Tag Name Long Enough To Be Cut Off In Its Column"),
                QStringLiteral("x")),
            tag(QStringLiteral("EXIF"), QStringLiteral("Exif Version"), QStringLiteral("0232"), false),
            tag(QStringLiteral("EXIF"), QStringLiteral("Orientation"), QStringLiteral("Horizontal (normal)")),
            tag(QStringLiteral("EXIF"), QStringLiteral("Date/Time Original"), QString()),
            heading(QStringLiteral("A GROUP WHOSE NAME IS FAR TOO LONG FOR THE WIDTH OF A NARROW EDITOR LIST")),
            tag(QStringLiteral("XMP"), QStringLiteral("Creator"), longValue),
        };
        // Positions in the list above: 5 is Orientation, which gets choices, and 6 is the empty
        // Date/Time Original. A row inserted before them shifts both.
        rows.Nodes.at(5)->ComboBoxContent = {QStringLiteral("Horizontal (normal)"), QStringLiteral("Rotate 90 CW")};
        rows.Nodes.at(6)->TextType = QStringLiteral("D");
        for (int i = 0; i < rows.Nodes.size(); ++i) {
            rows.Nodes.at(i)->ID = i;
            // A heading becomes the group it names, so the first row gets Group "EXIF" from its
            // Data; the other rows keep theirs.
            rows.Nodes.at(i)->Group = rows.Nodes.at(i)->isTitle ? rows.Nodes.at(i)->Data : rows.Nodes.at(i)->Group;
        }
        rows.rebuildByGroupFilter();
        model = std::make_unique<EditorRowModel>(&rows);
    }

    // Lists take no focus, so focus cannot make two pictures differ.
    std::unique_ptr<EditorListView> makeList(QSize size)
    {
        auto view = std::make_unique<EditorListView>();
        view->setFocusPolicy(Qt::NoFocus);
        // The rule reads the fixture's flag whenever it is called, so setting dark later also
        // reaches lists already made. It holds this, so a list must not outlive the fixture.
        view->setColourRule([this](bool& highlight, bool& isDark) {
            highlight = true;
            isDark = dark;
        });
        view->rowDelegate()->setDottedLines(true);
        view->setModel(model.get());
        view->resize(size);
        view->show();
        QApplication::processEvents();
        return view;
    }

    static QImage shot(EditorListView& view)
    {
        // Pending resizes and repaints are delivered before the picture is taken.
        QApplication::processEvents();
        return view.viewport()->grab().toImage();
    }

    // The fresh list copies the size and current row; edits and remove mode reach it through the
    // shared model.
    void expectAsFresh(EditorListView& view, const char* after)
    {
        SCOPED_TRACE(after);
        auto fresh = makeList(view.size());
        if (view.currentIndex().isValid())
            fresh->setCurrentIndex(model->index(view.currentIndex().row()));
        EXPECT_EQ(shot(view), shot(*fresh));
    }

    // Declared before the model, which keeps a pointer to it, and so destroyed after it.
    EditorRows rows;
    std::unique_ptr<EditorRowModel> model;
    bool dark = false;
};

TEST_F(EditorRowPaintingTest, PaintedAgainItMeasuresNothingAndChangesShowAsAfresh)
{
    auto view = makeList(QSize(745, 300));
    const QImage first = shot(*view);
    // Read after the first picture: an unchanged count after the second shows that nothing was
    // measured again.
    const int measuredOnce = view->rowDelegate()->texts().measured();
    EXPECT_GT(measuredOnce, 0);
    EXPECT_EQ(shot(*view), first);
    EXPECT_EQ(view->rowDelegate()->texts().measured(), measuredOnce);

    view->resize(430, 300);
    expectAsFresh(*view, "narrower");
    // Back from 430 to 745, the picture must equal the first one, with nothing left over from the
    // narrow layout. Once a value is typed below, that first picture no longer serves as a
    // reference.
    view->resize(745, 300);
    EXPECT_EQ(shot(*view), first);

    // A value typed into a row: its new text in the edited colour.
    ASSERT_TRUE(model->setData(model->index(1), QStringLiteral("Nikon, a maker whose name is now followed by words "
                                                                "enough to be cut off at the field's end"),
                               Qt::EditRole));
    expectAsFresh(*view, "a value typed");

    // The mode is switched on the rows directly, not through the model, so refreshAll follows each
    // switch.
    rows.setRemoveMode(true);
    model->refreshAll();
    expectAsFresh(*view, "remove mode");
    rows.setRemoveMode(false);
    model->refreshAll();

    dark = true;
    view->setCurrentIndex(model->index(2));
    // Setting the flag notifies no list, so the repaint is requested here.
    view->viewport()->update();
    expectAsFresh(*view, "dark colours with a row selected");
}

} // namespace
