// The information lists paint their rows from texts measured once: a list painted again looks
// the same without measuring anything, and whatever changes the picture (another width, other
// rows, a search, another font or palette, a selection) looks as a list painted afresh does.
#include "info/InfoListView.h"
#include "info/InfoRowDelegate.h"
#include "info/InfoRowModel.h"
#include "info/SingleViewRowDelegate.h"
#include "info/TagSearch.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QScrollBar>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The row number picks the shape: 0, 10, 20 and 30 are headings, and the rows after each belong to
// its group. On tag rows, multiples of 7 get a name too long for its column and multiples of 3 a
// value that needs an ellipsis, so row 21 has both and row 3 just the long value. Two calls with
// different stems give the same headings and names at the same places.
NodeList rowsOf(const QString& valueStem)
{
    NodeList rows;
    QString group;
    for (int i = 0; i < 40; ++i) {
        ExifDataNodesPtr row = makeNode();
        row->isTitle = i % 10 == 0;
        if (row->isTitle) {
            group = i == 20 ? QStringLiteral("A GROUP WHOSE NAME IS FAR TOO LONG FOR THE WIDTH OF A NARROW LIST ") +
                                  QString::number(i)
                            : QStringLiteral("GROUP %1").arg(i);
            row->Data = group;
        } else {
            row->Data = i % 7 == 0 ? QStringLiteral("A Tag Name Long Enough To Be Cut Off In Its Column %1").arg(i)
                                   : QStringLiteral("Tag %1").arg(i);
            row->Value = i % 3 == 0 ? valueStem + QStringLiteral(" %1, a value that runs on past the right edge of "
                                                                 "the list so that it is cut off with an ellipsis")
                                                      .arg(i)
                                    : valueStem + QStringLiteral(" %1").arg(i);
            // Gives one tag row a name with an empty value beside it.
            if (i == 5)
                row->Value.clear();
        }
        row->Group = group;
        row->ID = i;
        row->OriginalValue = row->Value;
        rows.append(row);
    }
    return rows;
}

QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(40, 40, 40));
    p.setColor(QPalette::Base, QColor(30, 30, 30));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    // Has to follow the line above: setting a role without a colour group sets it for the disabled
    // state too and would overwrite this colour.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(140, 140, 140));
    p.setColor(QPalette::Highlight, QColor(30, 90, 200));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

struct Kind
{
    const char* name;
    // The delegate belongs to the parent passed in, so callers do not delete it.
    std::function<InfoRowDelegate*(QObject*)> make;
};

class InfoRowPaintingTest : public ::testing::TestWithParam<int>
{
protected:
    static const Kind& kind()
    {
        static const Kind kinds[] = {
            {"per-file list", [](QObject* parent) { return new InfoRowDelegate(parent); }},
            {"single-view list with dotted lines",
             [](QObject* parent) {
                 auto* d = new SingleViewRowDelegate(parent);
                 d->setDottedLines(true);
                 return d;
             }},
        };
        return kinds[GetParam()];
    }

    // A list as the window shows it.
    std::unique_ptr<InfoListView> makeList(QSize size, const QFont* font = nullptr, const QPalette* palette = nullptr)
    {
        auto view = std::make_unique<InfoListView>();
        // Each list shown takes the focus from the one before; without it all are drawn alike.
        view->setFocusPolicy(Qt::NoFocus);
        // A view does not take ownership of its delegate; this one goes with the view because the
        // view is its parent.
        view->setItemDelegate(kind().make(view.get()));
        // The lists of a test share the fixture's model, so new rows reach the list under test and
        // the fresh one alike.
        view->setModel(&model);
        if (font)
            view->setFont(*font);
        if (palette)
            view->setPalette(*palette);
        view->resize(size);
        view->show();
        QApplication::processEvents();
        return view;
    }

    // Pending events are handled first, then grab renders the viewport anew even if nothing
    // changed, which makes a second shot a real repaint. The scroll bars lie outside the viewport
    // and are not in the picture.
    static QImage shot(InfoListView& view)
    {
        QApplication::processEvents();
        return view.viewport()->grab().toImage();
    }

    // The cast relies on kind() making nothing but InfoRowDelegates or classes derived from it.
    static int measured(InfoListView& view)
    {
        return static_cast<InfoRowDelegate*>(view.itemDelegate())->texts().measured();
    }

    // The list as a list painted afresh in the same state shows it.
    void expectAsFresh(InfoListView& view, const char* after, const QFont* font = nullptr,
                       const QPalette* palette = nullptr)
    {
        SCOPED_TRACE(after);
        auto fresh = makeList(view.size(), font, palette);
        // The current row and the scroll position belong to the view, not the model, so they are
        // copied. The scroll value comes last, because making a row current can scroll the list to
        // it.
        if (view.currentIndex().isValid())
            fresh->setCurrentIndex(model.index(view.currentIndex().row()));
        fresh->verticalScrollBar()->setValue(view.verticalScrollBar()->value());
        const QImage shown = shot(view);
        const QImage afresh = shot(*fresh);
        EXPECT_EQ(shown, afresh) << differences(shown, afresh);
    }

    static std::string differences(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return "sizes " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + " and " +
                   std::to_string(b.width()) + "x" + std::to_string(b.height());
        // Grows to the smallest rectangle around the differing pixels: (3,4) and (10,6) give "3,4
        // 8x3". Equal pictures leave it at 0x0.
        QRect box;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    box |= QRect(x, y, 1, 1);
        return "pixels differ within " + std::to_string(box.x()) + "," + std::to_string(box.y()) + " " +
               std::to_string(box.width()) + "x" + std::to_string(box.height());
    }

    InfoRowModel model;
};

TEST_P(InfoRowPaintingTest, PaintedAgainItMeasuresNothingAndLooksTheSame)
{
    SCOPED_TRACE(kind().name);
    const NodeList nodes = rowsOf(QStringLiteral("Value"));
    model.setRows(nodes);
    auto view = makeList(QSize(745, 480));
    const QImage first = shot(*view);
    const int measuredOnce = measured(*view);
    // With a count stuck at zero, the comparison of counts below would pass without proving
    // anything.
    EXPECT_GT(measuredOnce, 0);
    EXPECT_EQ(shot(*view), first) << differences(shot(*view), first);
    EXPECT_EQ(measured(*view), measuredOnce) << "painted again from what was measured";

    // Narrower and back: measured for the new width, then as first shown.
    view->resize(420, 480);
    expectAsFresh(*view, "narrower");
    view->resize(745, 480);
    EXPECT_EQ(shot(*view), first) << differences(shot(*view), first);

    // A selection takes the selected row's colours, and gives them back.
    view->setCurrentIndex(model.index(3));
    expectAsFresh(*view, "a row selected");
    view->setCurrentIndex(QModelIndex());
    // The selection model keeps the current row and the selection apart; both must go before the
    // list can look as it did at first.
    view->selectionModel()->clearSelection();
    EXPECT_EQ(shot(*view), first) << differences(shot(*view), first);

    // Scrolled to other rows and back.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    expectAsFresh(*view, "scrolled to the end");
    view->verticalScrollBar()->setValue(0);
    EXPECT_EQ(shot(*view), first) << differences(shot(*view), first);
}

TEST_P(InfoRowPaintingTest, OtherRowsAFontOrAPaletteShowAsAfresh)
{
    SCOPED_TRACE(kind().name);
    const NodeList nodes = rowsOf(QStringLiteral("Value"));
    model.setRows(nodes);
    auto view = makeList(QSize(745, 480));
    // Paints the first rows, so that their texts are measured before other rows take their places.
    shot(*view);

    // Other rows at the same places: another file's rows, a search.
    model.setRows(rowsOf(QStringLiteral("Other")));
    // Headings and tag names are the same as before and the values differ, so a text remembered by
    // row number alone would show here.
    expectAsFresh(*view, "another file's rows");
    model.setRows(TagSearch::doSearch(nodes, QStringLiteral("Tag 2")));
    expectAsFresh(*view, "a search");
    model.setRows(nodes);

    QFont larger = QApplication::font();
    larger.setPointSizeF(larger.pointSizeF() + 3);
    view->setFont(larger);
    expectAsFresh(*view, "a larger font", &larger);

    const QPalette dark = darkPalette();
    view->setPalette(dark);
    view->setCurrentIndex(model.index(4));
    // The view still has the larger font, so the fresh list needs it as well as the palette.
    expectAsFresh(*view, "the dark appearance with a row selected", &larger, &dark);
}

// The values are indices into the table in kind(); an entry added there runs only once its index
// is added here.
INSTANTIATE_TEST_SUITE_P(Lists, InfoRowPaintingTest, ::testing::Values(0, 1));

} // namespace
