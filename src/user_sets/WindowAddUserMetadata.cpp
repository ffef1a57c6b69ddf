/*
 * Runs the modal window in which the user builds a metadata set, kept in
 * GlobalMethodes::MetaDataToBeAdded and not in the window. requestTagRows empties that set, shows
 * the window and reads the tag rows from the set afterwards. Opening puts in a placeholder row;
 * adding, removing and loading change the set first and then refill the model that the list shows.
 * Cancel leaves the set empty and Set leaves it filled, which is how the opener learns the
 * outcome.
 */
#include "user_sets/WindowAddUserMetadata.h"

#include "app/GlobalMethodes.h"
#include "app/MainMenuBar.h"
#include "app/NamedPictures.h"
#include "app/Settings.h"
#include "platform/interfaceKit.h"
#include "rules/tag_catalogue/TagCatalogue.h"
#include "user_sets/UserMetadataFile.h"
#include "rules/UserMetadataLines.h"
#include "user_sets/UserMetadataListView.h"
#include "user_sets/UserMetadataRowModel.h"
#include "user_sets/UserMetadataRows.h"
#include "user_sets/UserSetsServices.h"
#include "user_sets/WindowAddData.h"

#include <QCloseEvent>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 700;
constexpr int kHeight = 460;

QPointer<WindowAddUserMetadata>& shared()
{
    static QPointer<WindowAddUserMetadata> window;
    return window;
}

} // namespace

WindowAddUserMetadata* WindowAddUserMetadata::instance(QWidget* opener)
{
    // A window that is closing still exists for a moment but has already given up its set, so it
    // counts as gone and a new one is made.
    if (!shared() || shared()->m_closing)
        shared() = new WindowAddUserMetadata(opener);
    return shared();
}

WindowAddUserMetadata* WindowAddUserMetadata::existing()
{
    return shared() && !shared()->m_closing ? shared().data() : nullptr;
}

bool WindowAddUserMetadata::bringOpenWindowToFront()
{
    WindowAddUserMetadata* open = existing();
    // A window that was created but is not shown yet does not count, so showModal can go on to run
    // it.
    if (!open || !open->isVisible())
        return false;
    open->raise();
    open->activateWindow();
    return true;
}

void WindowAddUserMetadata::showModal(QWidget* opener)
{
    // The set being built belongs to the opener that is waiting for it; a second modal loop
    // over the same window would also make it start anew and empty that set.
    if (bringOpenWindowToFront())
        return;
    QPointer<WindowAddUserMetadata> window = instance(opener);
    // exec returns after the window has closed, and with WA_DeleteOnClose it is then deleted too,
    // so results must be read from the set and not from the window.
    window->exec();
}

NodeList WindowAddUserMetadata::requestTagRows(QWidget* opener)
{
    // Tested before the clear below, which would otherwise empty the set under the open window.
    if (bringOpenWindowToFront())
        return {};
    GlobalMethodes::MetaDataToBeAdded.clear();
    showModal(opener);
    // The rows are taken before the clear that keeps them out of a later request. After Cancel the
    // set is already empty, and so is the result.
    const NodeList rows = UserMetadataRows::tagRows(GlobalMethodes::MetaDataToBeAdded);
    GlobalMethodes::MetaDataToBeAdded.clear();
    return rows;
}

WindowAddUserMetadata::WindowAddUserMetadata(QWidget* opener)
    : QDialog(opener ? opener->window() : nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("WindowAddUserMetadata"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Add Metadata"));
    setAccessibleName(QStringLiteral("Add Metadata"));
    setWindowModality(opener ? Qt::WindowModal : Qt::ApplicationModal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenuBar::instance()->createMenuBar(this, MainMenuBar::CloseWindow::Unavailable));

    m_toolbar = std::make_unique<MyNSToolbarMBS3>();
    m_toolbarWidget = new QToolBar(this);
    layout->addWidget(m_toolbarWidget);

    auto* content = new QWidget(this);
    content->setFixedSize(kWidth, kHeight);
    layout->addWidget(content);

    m_list = new UserMetadataListView(content);
    m_list->setObjectName(QStringLiteral("cocoaListbox"));
    m_list->setAccessibleName(QStringLiteral("Metadata to add"));
    m_list->setGeometry(0, 0, kWidth, 416);
    m_model = new UserMetadataRowModel(m_list);
    m_list->setModel(m_model);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), content);
    m_cancel->setObjectName(QStringLiteral("PushButton3"));
    m_cancel->setAccessibleName(QStringLiteral("Cancel"));
    m_cancel->setAutoDefault(false);
    m_cancel->setGeometry(498, 428, 80, 20);
    m_set = new QPushButton(QStringLiteral("Set"), content);
    m_set->setObjectName(QStringLiteral("PushButton4"));
    m_set->setAccessibleName(QStringLiteral("Set"));
    m_set->setDefault(true);
    m_set->setGeometry(600, 428, 80, 20);
    // Together with the fixed content size this keeps the window from being resized, so the pixel
    // positions hold: the list takes 416 of the 460 pixels and the button strip the other 44.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_cancel, &QPushButton::clicked, this, &WindowAddUserMetadata::PushButton3_Action);
    connect(m_set, &QPushButton::clicked, this, &WindowAddUserMetadata::PushButton4_Action);
    connect(m_list, &UserMetadataListView::placeholderClicked, this, &WindowAddUserMetadata::cocoaListbox_CellClick);
    connect(m_list, &UserMetadataListView::removeRequested, this, &WindowAddUserMetadata::removeItem);
    connect(m_list, &UserMetadataListView::clockRequested, this, &WindowAddUserMetadata::chooseDate);
    connect(m_list, &UserMetadataListView::popupRequested, this, &WindowAddUserMetadata::chooseValue);

    // Comes last because it fills the list through the model and adds the buttons to the toolbar.
    Event_Open();
}

void WindowAddUserMetadata::Event_Open()
{
    const int mode = Settings::current().appearanceMode;
    // Mode 0 is light, 1 is dark and 2 follows the system, so mode 2 on a dark system gives dark.
    // With another number, such as 3, the window keeps the appearance it has.
    const bool dark = mode == 1 || (mode == 2 && interfaceKit::systemPrefersDark());
    if (mode >= 0 && mode <= 2) {
        if (const auto appearance = interfaceKit::appearanceNamed(dark ? QStringLiteral("NSAppearanceNameVibrantDark")
                                                                       : QStringLiteral("NSAppearanceNameVibrantLight")))
            interfaceKit::setAppearance(this, *appearance);
    }
    interfaceKit::setTitlebarAppearsTransparent(this, true);
    GlobalMethodes::MetaDataToBeAdded.clear();
    addADDLine();
    buildToolbar();
}

void WindowAddUserMetadata::buildToolbar()
{
    m_toolbarWidget->setObjectName(m_toolbar->identifier());
    m_toolbarWidget->setAccessibleName(QStringLiteral("Metadata file"));
    m_toolbarWidget->setMovable(false);
    m_toolbarWidget->setFloatable(false);
    m_toolbarWidget->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbarWidget->setIconSize(QSize(20, 20));
    m_toolbarWidget->setContextMenuPolicy(Qt::PreventContextMenu);
    const QPalette tint = palette();
    for (const QString& identifier : m_toolbar->Event_toolbarDefaultItemIdentifiers()) {
        const MyNSToolbarItemMBS3Ptr item = m_toolbar->Event_itemForItemIdentifier(identifier, true);
        if (!item)
            continue;
        // Runs before the label, picture and size are read, so anything it sets on the item shows
        // in the button.
        m_toolbar->Event_toolbarWillAddItem(item);
        QAction* action = m_toolbarWidget->addAction(
            item->isTemplateImage() ? NamedPictures::templateIconNamed(item->pictureName(), tint)
                                    : QIcon(NamedPictures::named(item->pictureName())),
            item->label());
        action->setObjectName(item->identifier());
        action->setEnabled(item->Event_validate());
        if (auto* button = qobject_cast<QToolButton*>(m_toolbarWidget->widgetForAction(action))) {
            button->setIconSize(item->maxSize());
            button->setAccessibleName(item->label());
            button->setObjectName(QStringLiteral("toolbarItem") + item->identifier());
        }
        // The label is also the key by which the command is found, so a changed label needs the
        // same change in commandForLabel.
        const QString label = item->label();
        connect(action, &QAction::triggered, this, [this, label] { MyNSToolbarItemMBS3_Event_Action(label); });
    }
}

void WindowAddUserMetadata::MyNSToolbarItemMBS3_Event_Action(const QString& label)
{
    switch (MyNSToolbarItemMBS3::commandForLabel(label)) {
    case MyNSToolbarItemMBS3::Command::LoadMetadata:
        loadMetadata();
        break;
    case MyNSToolbarItemMBS3::Command::SaveMetadata:
        saveMetadata();
        break;
    case MyNSToolbarItemMBS3::Command::None:
        break;
    }
}

// Appends without looking, so call it only when the placeholder is off the list, as after
// insertTagRow or a load; otherwise there would be two.
void WindowAddUserMetadata::addADDLine()
{
    UserMetadataRows::addADDLine(GlobalMethodes::MetaDataToBeAdded);
    fillListboxTV();
}

void WindowAddUserMetadata::fillListboxTV()
{
    m_model->refill();
    m_list->scrollToTop();
}

// The title row goes along with the last tag of its group: removing row 1 from title, tag,
// placeholder leaves the placeholder alone.
void WindowAddUserMetadata::removeItem(int index)
{
    UserMetadataRows::removeItem(GlobalMethodes::MetaDataToBeAdded, index);
    fillListboxTV();
}

void WindowAddUserMetadata::showWindowAddData()
{
    WindowAddData* dialog = WindowAddData::instance(this);
    // open returns at once and gives no result; the dialog changes the set itself and then calls
    // addADDLine on this window.
    dialog->open();
    dialog->raise();
}

void WindowAddUserMetadata::cocoaListbox_CellClick(int row)
{
    const NodeList& rows = GlobalMethodes::MetaDataToBeAdded;
    if (row >= 0 && row < rows.size() && UserMetadataRows::isPlaceholder(rows.at(row)))
        showWindowAddData();
}

void WindowAddUserMetadata::saveMetadata()
{
    UserSetsServices& services = UserSetsServices::current();
    if (!UserMetadataRows::holdsRows(GlobalMethodes::MetaDataToBeAdded)) {
        services.showMessage(this, QStringLiteral("No Metadata added yet."));
        return;
    }
    // Refuse before the dialog, so nobody chooses a file for a set that cannot be written.
    if (const QStringList found = UserMetadataFile::problems(GlobalMethodes::MetaDataToBeAdded); !found.isEmpty()) {
        services.showMessage(this, UserMetadataFile::refusedText(found));
        return;
    }
    // The file dialog runs an event loop, so the window may be gone when it returns; an empty path
    // means it was cancelled.
    QPointer<WindowAddUserMetadata> self(this);
    const QString start = QDir(UserMetadataFile::defaultFolder()).filePath(UserMetadataFile::defaultFileName);
    const QString path = services.chooseSaveFile(this, start);
    if (!self || path.isEmpty())
        return;
    const UserMetadataFile::SaveResult result = UserMetadataFile::save(path, GlobalMethodes::MetaDataToBeAdded);
    if (!result.written)
        services.showMessage(this, result.message);
}

void WindowAddUserMetadata::loadMetadata()
{
    UserSetsServices& services = UserSetsServices::current();
    QPointer<WindowAddUserMetadata> self(this);
    const QString path = services.chooseOpenFile(this, UserMetadataFile::defaultFolder());
    if (!self || path.isEmpty())
        return;
    const UserMetadataFile::LoadResult loaded = UserMetadataFile::load(path, TagCatalogue::shared());
    // Both refusals return before the set is assigned, so a failed load keeps the rows the user
    // already has.
    if (loaded.tooLarge) {
        services.showMessage(this, UserMetadataLines::tooLargeMessage() + QStringLiteral("\n\n")
                                       + UserMetadataLines::tooLargeExplanation(path));
        return;
    }
    if (!loaded.headerFound) {
        services.showMessage(this, QStringLiteral("No metadata found in  XML file."));
        return;
    }
    // The loaded rows replace the set and are not merged into it. Rejected lines do not undo the
    // load: they are reported once the list shows the rest.
    GlobalMethodes::MetaDataToBeAdded = loaded.rows;
    addADDLine();
    fillListboxTV();
    if (!loaded.rejections.isEmpty())
        services.showMessage(this, QStringLiteral("Some lines of the file were not loaded.\n\n")
                                       + loaded.rejections.join(QLatin1Char('\n')));
}

void WindowAddUserMetadata::chooseDate(int row)
{
    QPointer<WindowAddUserMetadata> self(this);
    const QString picked = UserSetsServices::current().pickDate(this);
    NodeList& rows = GlobalMethodes::MetaDataToBeAdded;
    // The row is checked after the dialog and not before, since the set could have changed while
    // it was open.
    if (!self || picked.isEmpty() || row < 0 || row >= rows.size())
        return;
    m_model->setData(m_model->index(row, 0), picked, Qt::EditRole);
}

void WindowAddUserMetadata::chooseValue(int row, const QPoint& globalPos)
{
    const QStringList values = m_model->index(row, 0).data(UserMetadataRowModel::ValuesRole).toStringList();
    if (values.isEmpty())
        return;
    QPointer<WindowAddUserMetadata> self(this);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("PopupMenu1"));
    menu.setAccessibleName(QStringLiteral("Allowed values"));
    for (const QString& value : values)
        menu.addAction(value.isEmpty() ? QStringLiteral(" ") : value)->setData(value);
    const QAction* chosen = menu.exec(globalPos);
    if (!self || !chosen)
        return;
    m_model->setData(m_model->index(row, 0), chosen->data().toString(), Qt::EditRole);
}

void WindowAddUserMetadata::PushButton3_Action()
{
    GlobalMethodes::MetaDataToBeAdded.clear();
    // Must be set before close, because closeEvent ignores the close without it.
    m_closing = true;
    close();
}

// Unlike Cancel this leaves the set filled, placeholder included; requestTagRows filters that row
// out. A set with nothing but the placeholder keeps the window open.
void WindowAddUserMetadata::PushButton4_Action()
{
    if (!UserMetadataRows::holdsRows(GlobalMethodes::MetaDataToBeAdded)) {
        UserSetsServices::current().showMessage(this, QStringLiteral("No new metadata was added."));
        return;
    }
    m_closing = true;
    close();
}

void WindowAddUserMetadata::reject()
{
    // Escape arrives here and is treated as Cancel. Closing then leads back here through
    // QDialog::closeEvent, now with m_closing set, and the base class hides the window. Set ends
    // the same way, so the result code of exec cannot tell the two apart.
    if (!m_closing) {
        PushButton3_Action();
        return;
    }
    QDialog::reject();
}

void WindowAddUserMetadata::closeEvent(QCloseEvent* event)
{
    // Only "Cancel" and an accepted "Set" close the window.
    if (!m_closing) {
        event->ignore();
        return;
    }
    // An add-tag dialog left open would have no window to add to, since existing() returns null
    // once m_closing is set.
    if (WindowAddData* dialog = WindowAddData::existing())
        dialog->close();
    QDialog::closeEvent(event);
}
