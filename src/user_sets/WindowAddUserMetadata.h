#pragma once

#include "app/ExifDataNodes.h"
#include "user_sets/MyNSToolbarMBS3.h"

#include <QDialog>

#include <memory>

class QPushButton;
class QToolBar;
class UserMetadataListView;
class UserMetadataRowModel;

// "Add Metadata": the dialog in which the user builds a set of tags with values, group by group,
// in GlobalMethodes::MetaDataToBeAdded, and saves it to a file or hands it to the window that
// opened it. At most one exists; every opening starts with the placeholder row alone.
class WindowAddUserMetadata : public QDialog
{
    Q_OBJECT
public:
    // The shared instance, made on first use and anew after it was closed.
    static WindowAddUserMetadata* instance(QWidget* opener = nullptr);
    static WindowAddUserMetadata* existing();

    // Shows the dialog modally over `opener` and returns once it closed. GlobalMethodes::
    // MetaDataToBeAdded then holds nothing ("Cancel") or the set with the placeholder row last.
    // While it is open for another opener, it is only brought to the front and this returns at
    // once, leaving that opener's set as it is.
    static void showModal(QWidget* opener);
    // For an editor's "Add": the tag rows the user set (none when cancelled), without the title
    // rows and the placeholder; GlobalMethodes::MetaDataToBeAdded is emptied afterwards. While
    // the dialog is open for another opener: brought to the front, nothing taken, none returned.
    static NodeList requestTagRows(QWidget* opener);

    UserMetadataListView* cocoaListbox() const { return m_list; }
    QPushButton* PushButton3() const { return m_cancel; }
    QPushButton* PushButton4() const { return m_set; }
    QToolBar* toolbarWidget() const { return m_toolbarWidget; }
    const MyNSToolbarMBS3* t() const { return m_toolbar.get(); }

    void addADDLine();
    void loadMetadata();
    void removeItem(int index);
    void saveMetadata();
    void fillListboxTV();
    void showWindowAddData();

    void PushButton3_Action(); // "Cancel"
    void PushButton4_Action(); // "Set"
    void cocoaListbox_CellClick(int row);
    void MyNSToolbarItemMBS3_Event_Action(const QString& label);

    // Escape is "Cancel", which empties the set; nothing else dismisses the dialog.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit WindowAddUserMetadata(QWidget* opener);
    static bool bringOpenWindowToFront(); // false when the dialog is not open
    void buildToolbar();
    void Event_Open();
    void chooseDate(int row);
    void chooseValue(int row, const QPoint& globalPos);

    std::unique_ptr<MyNSToolbarMBS3> m_toolbar;
    QToolBar* m_toolbarWidget = nullptr;
    UserMetadataListView* m_list = nullptr;
    UserMetadataRowModel* m_model = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_set = nullptr;
    bool m_closing = false;
};
