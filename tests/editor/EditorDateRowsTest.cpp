#include "editor/CatalogueMarks.h"
#include "editor/EditorListView.h"
#include "editor/EditorRowDelegate.h"
#include "editor/EditorRowModel.h"
#include "editor/EditorRows.h"
#include "rules/tag_catalogue/TagCatalogue.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The date rows as the catalogue marks them: only a row that takes a whole date and time
// offers the date button and warns about a text in another form. An offset, sub-seconds, a
// year or day as a number, or a value list of the maker notes ("Daylight Savings" Off/On) have
// forms of their own.
TEST(EditorDateRows, OnlyRowsThatHoldAFullDateHaveTheDateButtonAndTheDateWarning)
{
    const struct
    {
        QString group;
        QString name;
        QString typed;
        bool fullDate;
    } cases[] = {
        {u"EXIF"_s, u"Date/Time Original"_s, u"2021:05:01"_s, true},
        {u"COMPOSITE"_s, u"Create Date"_s, u"2021:05:01 09:05"_s, true},
        {u"XMP"_s, u"Date Created"_s, u"01.05.2021"_s, true}, // ExifTool would write "2021"
        {u"EXIF"_s, u"Offset Time"_s, u"+02:00"_s, false},
        {u"EXIF"_s, u"Offset Time Original"_s, u"+02:00"_s, false},
        {u"EXIF"_s, u"Offset Time Digitized"_s, u"-05:30"_s, false},
        {u"EXIF"_s, u"Sub Sec Time"_s, u"5"_s, false},
        {u"EXIF"_s, u"Sub Sec Time Original"_s, u"123"_s, false},
        {u"EXIF"_s, u"Sub Sec Time Digitized"_s, u"45"_s, false},
        {u"MAKERNOTES"_s, u"Daylight Savings"_s, u"On"_s, false},
        {u"MAKERNOTES"_s, u"Time Zone City"_s, u"Paris"_s, false},
        // Numbers ExifTool refuses a date for, and a maker's time zone.
        {u"XMP"_s, u"Event Year"_s, u"2019"_s, false},
        {u"XMP"_s, u"Machine Observation Day"_s, u"3"_s, false},
        {u"XMP"_s, u"Copyright Year"_s, u"2019"_s, false},
        {u"MAKERNOTES"_s, u"Year Created"_s, u"2019"_s, false},
        {u"MAKERNOTES"_s, u"Time Zone"_s, u"+01:00"_s, false},
        {u"XMP"_s, u"Event Date"_s, u"2019:7"_s, true},
        {u"IPTC"_s, u"Time Created"_s, u"10:00:00"_s, true}, // ExifTool takes the time of a full date
    };
    EditorRows rows;
    for (const auto& c : cases) {
        ExifDataNodesPtr row = makeNode();
        row->Group = c.group;
        row->Data = c.name;
        row->FilePath = u"/nowhere/p.jpg"_s;
        CatalogueMarks::markRow(TagCatalogue::shared(), *row);
        ASSERT_TRUE(row->Writable) << c.name.toStdString();
        ASSERT_EQ(row->TextType, u"D"_s) << c.name.toStdString(); // the kind stays the catalogue's
        row->ID = rows.Nodes.size();
        rows.Nodes.append(row);
    }
    rows.rebuildByGroupFilter();
    EditorRowModel model(&rows);
    EditorListView view;
    view.setModel(&model);
    view.resize(745, 400);
    view.show();
    QSignalSpy warnings(&view, &EditorListView::dateFormatRejected);
    QSignalSpy dateButtons(&view, &EditorListView::dateButtonClicked);

    for (int i = 0; i < int(std::size(cases)); ++i) {
        const auto& c = cases[i];
        const QModelIndex index = model.index(i);
        EXPECT_EQ(index.data(EditorRowModel::FullDateRole).toBool(), c.fullDate) << c.name.toStdString();
        view.setCurrentIndex(index);
        view.edit(index);
        QLineEdit* field = nullptr;
        if (auto* combo = view.findChild<QComboBox*>())
            field = combo->lineEdit();
        else
            field = view.findChild<QLineEdit*>();
        ASSERT_TRUE(field) << c.name.toStdString();
        field->selectAll();
        QTest::keyClicks(field, c.typed);
        const int before = int(warnings.count());
        view.setCurrentIndex(model.index(i == 0 ? 1 : 0)); // editing ends as the selection moves on
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(rows.Nodes.at(i)->Value, c.typed) << c.name.toStdString();
        EXPECT_EQ(int(warnings.count()) - before, c.fullDate ? 1 : 0) << c.name.toStdString();

        // The keys and the tip of the date button are where the button is drawn, and only there.
        if (!index.data(EditorRowModel::ValuesRole).toStringList().isEmpty())
            continue; // the row's keys open its value list
        view.setCurrentIndex(index);
        const int clicked = int(dateButtons.count());
        QTest::keyClick(&view, Qt::Key_Menu);
        EXPECT_EQ(int(dateButtons.count()) - clicked, c.fullDate ? 1 : 0) << c.name.toStdString();
        QToolTip::hideText();
        const QPoint glyph = EditorRowDelegate::glyphRect(view.visualRect(index)).center();
        QHelpEvent tip(QEvent::ToolTip, glyph, view.viewport()->mapToGlobal(glyph));
        QCoreApplication::sendEvent(view.viewport(), &tip);
        EXPECT_EQ(QToolTip::text().contains(u"Pick a date"_s), c.fullDate) << c.name.toStdString();
    }
}

// The date forms ExifTool writes into the tag as typed bring no warning: sub-seconds of any
// length, an offset ("+01:00", "-0300", "Z"), and for XMP a date that ends early. Others warn.
TEST(EditorDateRows, DateFormsWrittenAsTypedBringNoWarning)
{
    const struct
    {
        QString group;
        QString name;
        QString typed;
        bool warns;
    } cases[] = {
        {u"XMP"_s, u"Date Created"_s, u"2021:05:01 09:05:00+01:00"_s, false},
        {u"XMP"_s, u"Date Created"_s, u"2021:05:01 09:05:00.123456-0300"_s, false},
        {u"XMP"_s, u"Date Created"_s, u"2021:05:01 09:05:00Z"_s, false},
        {u"XMP"_s, u"Date Created"_s, u"2021:05:01 09:05+01:00"_s, false},
        {u"XMP"_s, u"Date Created"_s, u"2021:05:01"_s, false},
        {u"XMP"_s, u"Date Created"_s, u"2021:05"_s, false},
        {u"XMP"_s, u"Date Created"_s, u"2021"_s, false},
        {u"EXIF"_s, u"Date/Time Original"_s, u"2021:05:01 09:05:00.5+01:00"_s, false},
        {u"COMPOSITE"_s, u"Date/Time Original"_s, u"2021:05:01 09:05:00.123"_s, false},
        {u"QUICKTIME"_s, u"Create Date"_s, u"2021:05:01 09:05:00"_s, false},
        {u"EXIF"_s, u"Date/Time Original"_s, u"2021:05:01 09:05"_s, true}, // ExifTool adds ":00"
        {u"EXIF"_s, u"Date/Time Original"_s, u"2021:05:01"_s, true},       // refused
        {u"XMP"_s, u"Date Created"_s, u"2021:5:1 9:05:00"_s, true},        // rewritten
        {u"XMP"_s, u"Date Created"_s, u"2021:05:01 09:05:00 +01:00"_s, true},
        {u"XMP"_s, u"Date Created"_s, u"yesterday"_s, true},
    };
    EditorRows rows;
    for (const auto& c : cases) {
        ExifDataNodesPtr row = makeNode();
        row->Group = c.group;
        row->Data = c.name;
        row->FilePath = u"/nowhere/p.jpg"_s;
        CatalogueMarks::markRow(TagCatalogue::shared(), *row);
        ASSERT_TRUE(row->Writable) << c.name.toStdString();
        row->ID = rows.Nodes.size();
        rows.Nodes.append(row);
    }
    rows.rebuildByGroupFilter();
    EditorRowModel model(&rows);
    EditorListView view;
    view.setModel(&model);
    view.resize(745, 400);
    view.show();
    QSignalSpy warnings(&view, &EditorListView::dateFormatRejected);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const auto& c = cases[i];
        const QModelIndex index = model.index(i);
        ASSERT_TRUE(index.data(EditorRowModel::FullDateRole).toBool()) << c.name.toStdString();
        view.setCurrentIndex(index);
        view.edit(index);
        auto* field = view.findChild<QLineEdit*>();
        ASSERT_TRUE(field) << c.name.toStdString();
        field->selectAll();
        QTest::keyClicks(field, c.typed);
        const int before = int(warnings.count());
        view.setCurrentIndex(model.index(i == 0 ? 1 : 0));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(rows.Nodes.at(i)->Value, c.typed) << c.typed.toStdString();
        EXPECT_EQ(int(warnings.count()) - before, c.warns ? 1 : 0) << c.group.toStdString() << " " << c.typed.toStdString();
    }
}

} // namespace
