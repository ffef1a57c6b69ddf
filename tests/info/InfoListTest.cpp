/*
 * Checks the read-only information list from its model and row geometry up to the shown view, its
 * keyboard, mouse, clipboard and accessibility behaviour. Most tests fill an InfoRowModel from
 * makeRows(), whose names and values carry the row number, so an expected text follows directly
 * from an index. The view tests share a fixture that joins a fresh model and view, and they show
 * the view and process events before they rely on its layout. Two tests also set time limits, so
 * that painting cost depends neither on the number of rows nor on the length of a value.
 */
#include "info/InfoListView.h"
#include "info/InfoRowDelegate.h"
#include "info/InfoRowModel.h"
#include "info/TagSearch.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds headings at each multiple of groupEvery, which must not be zero, with tags between them.
// Numbers are row positions, so makeRows(200, 100) has headings at 0 and 100 and no "Tag 0" or
// "Tag 100".
NodeList makeRows(int count, int groupEvery = 50)
{
    NodeList rows;
    rows.reserve(count);
    QString group;
    for (int i = 0; i < count; ++i) {
        ExifDataNodesPtr row = makeNode();
        row->isTitle = i % groupEvery == 0;
        // Row 0 is a heading whatever groupEvery is, so group is set before the first tag takes it
        // over.
        if (row->isTitle) {
            group = QStringLiteral("GROUP %1").arg(i / groupEvery);
            row->Data = group;
            // Headings are marked writable on purpose of the data set; the model must still refuse
            // to make them editable.
            row->Writable = true;
        } else {
            row->Data = QStringLiteral("Tag %1").arg(i);
            row->Value = QStringLiteral("Value %1").arg(i);
            row->OriginalValue = row->Value;
        }
        row->Group = group;
        row->ID = i;
        rows.append(row);
    }
    return rows;
}

// Counts the rows the list asks to be painted.
class CountingDelegate : public InfoRowDelegate
{
public:
    using InfoRowDelegate::InfoRowDelegate;
    // Mutable because paint() is const and still has to count.
    mutable int painted = 0;
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        ++painted;
        InfoRowDelegate::paint(p, o, i);
    }
};

TEST(InfoRowModelData, HeadingAndTagRolesAndAccessibleText)
{
    InfoRowModel model;
    model.setRows(makeRows(3));
    const QModelIndex heading = model.index(0);
    const QModelIndex tag = model.index(1);
    EXPECT_TRUE(model.data(heading, InfoRowModel::IsTitleRole).toBool());
    EXPECT_EQ(model.data(heading, Qt::DisplayRole).toString(), QStringLiteral("GROUP 0"));
    EXPECT_EQ(model.data(heading, Qt::AccessibleTextRole).toString(), QStringLiteral("GROUP 0"));
    EXPECT_EQ(model.data(tag, Qt::DisplayRole).toString(), QStringLiteral("Tag 1"));
    EXPECT_EQ(model.data(tag, InfoRowModel::ValueRole).toString(), QStringLiteral("Value 1"));
    EXPECT_EQ(model.data(tag, Qt::AccessibleTextRole).toString(), QStringLiteral("Tag 1: Value 1"));
    EXPECT_EQ(model.data(tag, InfoRowModel::IdRole).toLongLong(), 1);
    EXPECT_EQ(model.data(tag, Qt::SizeHintRole).toSize().height(), 24);
    // Row 7 lies beyond the three rows, so index() gives an invalid index and data() an empty
    // variant.
    EXPECT_FALSE(model.data(model.index(7), Qt::DisplayRole).isValid());
}

TEST(InfoRowModelData, NothingChangesARow)
{
    InfoRowModel model;
    model.setRows(makeRows(3));
    EXPECT_FALSE(model.setData(model.index(1), QStringLiteral("new"), Qt::EditRole));
    EXPECT_EQ(model.rows().at(1)->Value, QStringLiteral("Value 1"));
    EXPECT_FALSE(model.flags(model.index(0)).testFlag(Qt::ItemIsEditable));
}

TEST(InfoRowLayout, ValueFieldEndsOnePixelBeforeTheRightEdge)
{
    const QRect row(0, 0, 745, 24);
    EXPECT_EQ(InfoRowDelegate::valueRect(row).left(), 287);
    // Left plus width is the first column after the field: 287 + 457 = 744, which leaves the last
    // column of a 745 pixel row, number 744, free.
    EXPECT_EQ(InfoRowDelegate::valueRect(row).left() + InfoRowDelegate::valueRect(row).width(), 744);
    EXPECT_EQ(InfoRowDelegate::nameRect(row), QRect(33, 2, 246, 20));
    // The name column keeps its width in a wide row; the value field takes the extra space.
    EXPECT_EQ(InfoRowDelegate::nameRect(QRect(0, 0, 2000, 24)).width(), 246);
    // In a 600 pixel row the width is 600 - 287 - 1 = 312, and one pixel is left free above and
    // below within the 24.
    EXPECT_EQ(InfoRowDelegate::valueRect(QRect(0, 48, 600, 24)), QRect(287, 49, 312, 22));
    const QFont heading = InfoRowDelegate::headingFont(QApplication::font());
    EXPECT_TRUE(heading.bold());
    EXPECT_EQ(heading.pixelSize(), 16);
}

// The model is declared before the view, so the view is destroyed first and never outlives the
// model it shows.
class InfoListViewTest : public ::testing::Test
{
protected:
    InfoRowModel model;
    InfoListView view;
    void SetUp() override
    {
        view.setModel(&model);
        view.resize(745, 480);
    }
};

TEST_F(InfoListViewTest, TenThousandRowsPaintOnlyWhatIsVisible)
{
    // The view is made the parent because setItemDelegate() does not take ownership.
    auto* counting = new CountingDelegate(&view);
    view.setItemDelegate(counting);
    QElapsedTimer timer;
    timer.start();
    model.setRows(makeRows(10000));
    view.show();
    QApplication::processEvents();
    view.grab();
    // Two more than the full rows, for those cut off at the top and bottom. A viewport of 480
    // pixels gives 480 / 24 + 2 = 22, and the limit of twice that allows one pass for the show and
    // one for grab().
    const int visibleRows = view.viewport()->height() / 24 + 2;
    EXPECT_GT(counting->painted, 0);
    EXPECT_LE(counting->painted, 2 * visibleRows);

    // Counted afresh, so the jump to the end has to stay within the same limit without painting
    // the rows passed over.
    counting->painted = 0;
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    QApplication::processEvents();
    view.grab();
    EXPECT_LE(counting->painted, 2 * visibleRows);
    EXPECT_TRUE(view.indexAt(QPoint(10, view.viewport()->height() - 5)).row() >= 9990);
    EXPECT_LT(timer.elapsed(), 2000); // fill, lay out and paint twice
}

TEST_F(InfoListViewTest, RowsAreTwentyFourPixelsTall)
{
    model.setRows(makeRows(20));
    view.show();
    QApplication::processEvents();
    EXPECT_EQ(view.visualRect(model.index(0)).height(), 24);
    EXPECT_EQ(view.visualRect(model.index(5)).top(), 5 * 24);
    // Rows span the list's width, so the value field reaches its right edge.
    EXPECT_EQ(view.visualRect(model.index(3)).width(), view.viewport()->width());
    view.resize(1000, 480);
    QApplication::processEvents();
    EXPECT_EQ(view.visualRect(model.index(3)).width(), view.viewport()->width());
}

TEST_F(InfoListViewTest, CtrlCCopiesTheSelectedValueOrHeadingName)
{
    model.setRows(makeRows(5));
    view.show();
    QApplication::clipboard()->setText(QStringLiteral("before"));
    // With no selection the key must leave the clipboard alone rather than empty it, which the
    // text put there beforehand reveals.
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before")); // nothing selected

    view.setCurrentIndex(model.index(2));
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Value 2"));

    view.setCurrentIndex(model.index(0));
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("GROUP 0"));
}

TEST_F(InfoListViewTest, TypingAndArrowKeysChangeNoRow)
{
    model.setRows(makeRows(5));
    view.show();
    view.setCurrentIndex(model.index(1));
    QTest::keyClicks(&view, QStringLiteral("xyz"));
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Delete);
    QTest::keyClick(&view, Qt::Key_Return);
    // Down moves the current row between the keys, so all the tags are compared, not just row 1.
    // Row 0 is a heading and has no value.
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(model.rows().at(i)->Value, QStringLiteral("Value %1").arg(i));
}

TEST_F(InfoListViewTest, DoubleClickOpensAReadOnlyValueField)
{
    model.setRows(makeRows(5));
    view.show();
    QApplication::processEvents();
    const QRect r = view.visualRect(model.index(2));
    // A real double click begins with a single one, so both are sent. The x of 400 lies inside the
    // value field, which starts at 287.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(400, r.center().y()));
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, QPoint(400, r.center().y()));
    QApplication::processEvents();
    // Item views create their editors as children of the viewport, so its geometry below is in the
    // same coordinates as the row layout.
    auto* field = view.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(field->text(), QStringLiteral("Value 2"));
    EXPECT_GE(field->geometry().left(), 287);
    QTest::keyClicks(field, QStringLiteral("typed"));
    // Return would normally commit an editor's text to the model; here the row must keep its
    // value.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(model.rows().at(2)->Value, QStringLiteral("Value 2"));
}

TEST_F(InfoListViewTest, SearchRefillsTheList)
{
    const NodeList nodes = makeRows(200, 100);
    model.setRows(TagSearch::doSearch(nodes, QString()));
    // An empty search gives back all the rows, headings included.
    EXPECT_EQ(model.rowCount(), 200);
    model.setRows(TagSearch::doSearch(nodes, QStringLiteral("Tag 15")));
    // Tag 15 and Tag 150..159 under their headings.
    EXPECT_EQ(model.rowCount(), 1 + 1 + 1 + 10);
    // A single letter finds nothing, although each tag name contains it.
    model.setRows(TagSearch::doSearch(nodes, QStringLiteral("T")));
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace

#include <QAccessible>

namespace {

TEST_F(InfoListViewTest, AssistiveToolsReadNameAndValue)
{
    model.setRows(makeRows(4));
    view.show();
    QApplication::processEvents();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(list, nullptr);
    QStringList names;
    for (int i = 0; i < list->childCount(); ++i) {
        if (QAccessibleInterface* child = list->child(i))
            names.append(child->text(QAccessible::Name));
    }
    // The name read out joins tag and value, the same text the model gives for the accessible text
    // role.
    EXPECT_TRUE(names.contains(QStringLiteral("Tag 2: Value 2"))) << names.join(u'|').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("GROUP 0")));
}

} // namespace

TEST_F(InfoListViewTest, ValuesOfHalfAMegabytePaintAsQuicklyAsShortOnes)
{
    // Embedded text blocks (an XMP history, a generator's parameters) come as one line of
    // hundreds of kilobytes; the row shows only its start.
    NodeList rows = makeRows(40);
    // The pattern has 9 characters and is repeated 524288 / 9 = 58254 times, which makes 524286
    // characters.
    const QString huge = QStringLiteral("abcdefgh ").repeated(512 * 1024 / 9);
    for (const ExifDataNodesPtr& row : rows) {
        // With a heading every 50 rows only row 0 is skipped, so 39 rows carry the long value.
        if (!row->isTitle)
            row->Value = huge;
    }
    model.setRows(rows);
    view.show();
    QApplication::processEvents();
    QElapsedTimer timer;
    // Started after the first show, so that only the painting done by grab() is timed.
    timer.start();
    const QImage shot = view.grab().toImage();
    EXPECT_LT(timer.elapsed(), 400);
    // The start of the value is still what the row shows.
    const QRect value = InfoRowDelegate::valueRect(view.visualRect(model.index(1)));
    // Looks for one dark pixel near the start of row 1, the first tag, and stops at the first hit.
    // Without it, a row that painted quickly because it drew no text would pass.
    bool inked = false;
    for (int x = value.left() + 2; x < value.left() + 60 && !inked; ++x)
        for (int y = value.top(); y <= value.bottom() && !inked; ++y)
            inked = qGray(shot.pixel(x, y)) < 160;
    EXPECT_TRUE(inked);
}
