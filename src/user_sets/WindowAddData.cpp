/*
 * Builds the dialog that adds one tag with its value to the shared set in
 * GlobalMethodes::MetaDataToBeAdded. Checking a group's radio button runs Initiate, which fills
 * the combo box; a change of the combo text runs ComboBoxData_Change, which sets the value field,
 * the popup of allowed values and the date button. PushButton1_Action checks the input, inserts
 * the row and has the open WindowAddUserMetadata put back its placeholder. One dialog is kept in a
 * shared pointer and replaced once it has closed.
 */
#include "user_sets/WindowAddData.h"

#include "app/GlobalMethodes.h"
#include "app/MainMenuBar.h"
#include "pickers/LockedGeometry.h"
#include "rules/DateTags.h"
#include "rules/TagNameRule.h"
#include "rules/tag_catalogue/TagCatalogue.h"
#include "user_sets/ClockButton.h"
#include "user_sets/UserMetadataRows.h"
#include "user_sets/UserSetsServices.h"
#include "user_sets/WindowAddUserMetadata.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPointer<WindowAddData>& shared()
{
    static QPointer<WindowAddData> window;
    return window;
}

// Gives m_lines something to point at until Initiate runs, because lines() and the combo handlers
// dereference it without a null test.
const QList<TagCatalogueEntry>& noLines()
{
    static const QList<TagCatalogueEntry> none;
    return none;
}

// Both arrays are indexed by a group's position in TagChoices::offeredGroups(), so they need an
// entry for each offered group; six fit.
constexpr int kLeft[] = {28, 89, 161, 237, 313, 389};
constexpr int kWidth[] = {58, 69, 74, 74, 74, 99};

constexpr QSize kContentSize(716, 146);
constexpr QRect kCancelRect(500, 106, 80, 20);
constexpr QRect kAddRect(600, 106, 80, 20);

} // namespace

WindowAddData* WindowAddData::instance(QWidget* opener)
{
    // A closed dialog can still exist for a while, as WA_DeleteOnClose defers the deletion, so
    // m_closed is tested besides the pointer.
    if (!shared() || shared()->m_closed)
        shared() = new WindowAddData(opener);
    return shared();
}

WindowAddData* WindowAddData::existing()
{
    return shared() && !shared()->m_closed ? shared().data() : nullptr;
}

void WindowAddData::closeEvent(QCloseEvent* event)
{
    // The base class decides first whether the close is accepted. A refused close must leave
    // m_closed false, or instance() would make a second dialog beside this one.
    QDialog::closeEvent(event);
    if (event->isAccepted())
        m_closed = true;
}

WindowAddData::WindowAddData(QWidget* opener)
    : QDialog(opener ? opener->window() : nullptr, Qt::Sheet), m_lines(&noLines())
{
    setObjectName(QStringLiteral("WindowAddData"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Untitled"));
    setAccessibleName(QStringLiteral("Add a tag"));
    // Modal to the user-metadata window: its list cannot change while a tag is being added.
    setWindowModality(Qt::WindowModal);
    setMinimumSize(64, 64);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(MainMenuBar::instance()->createMenuBar(this, MainMenuBar::CloseWindow::Unavailable));
    auto* content = new QWidget(this);
    content->setMinimumSize(kContentSize);
    layout->addWidget(content);
    resize(kContentSize.width(), kContentSize.height() + layout->menuBar()->sizeHint().height());

    auto* groupButtons = new QButtonGroup(this);
    const QList<TagChoices::Group>& groups = TagChoices::offeredGroups();
    for (int i = 0; i < groups.size(); ++i) {
        auto* radio = new QRadioButton(groups.at(i).caption, content);
        radio->setObjectName(groups.at(i).objectName);
        radio->setAccessibleName(groups.at(i).caption);
        radio->setGeometry(kLeft[i], 20, kWidth[i], 20);
        groupButtons->addButton(radio, i);
        m_radios.append(radio);
    }

    auto* separator = new QFrame(content);
    separator->setObjectName(QStringLiteral("Separator1"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(20, 52, 676, 4);

    auto* label1 = new QLabel(QStringLiteral("Data"), content);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label1->setGeometry(20, 66, 54, 20);
    m_comboData = new QComboBox(content);
    m_comboData->setObjectName(QStringLiteral("ComboBoxData"));
    m_comboData->setAccessibleName(QStringLiteral("Tag"));
    m_comboData->setEditable(true);
    // ComboBoxData_KeyUp narrows the list to the typed text; Qt's own completer would extend that
    // text during typing and change what the lookup gets.
    m_comboData->setCompleter(nullptr);
    m_comboData->setInsertPolicy(QComboBox::NoInsert);
    m_comboData->setMaxVisibleItems(20);
    // The typing goes to the field inside, which a screen reader announces by its own name.
    m_comboData->lineEdit()->setAccessibleName(QStringLiteral("Tag"));
    m_comboData->setGeometry(86, 62, 258, 22);
    label1->setBuddy(m_comboData);

    auto* label2 = new QLabel(QStringLiteral("Value"), content);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label2->setGeometry(356, 66, 54, 20);
    m_value = new QLineEdit(content);
    m_value->setObjectName(QStringLiteral("TextFieldValue"));
    m_value->setAccessibleName(QStringLiteral("Value"));
    m_value->setGeometry(422, 64, 258, 22);
    // The popup and clock buttons lie over the right end of this field. It ends at 422 + 258 =
    // 680, so a margin of 30 stops the text at about 650, just before the popup at 652.
    m_value->setTextMargins(0, 0, 30, 0);
    label2->setBuddy(m_value);

    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("PopupMenu1Items"));
    m_popup = new QToolButton(content);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    m_popup->setAccessibleName(QStringLiteral("Allowed values"));
    m_popup->setArrowType(Qt::DownArrow);
    m_popup->setAutoRaise(true);
    m_popup->setPopupMode(QToolButton::InstantPopup);
    m_popup->setMenu(m_popupMenu);
    m_popup->setGeometry(652, 65, 22, 20);

    m_clock = new ClockButton(content);
    m_clock->setObjectName(QStringLiteral("CanvasMainClock"));
    m_clock->setAccessibleName(QStringLiteral("Choose a date"));
    m_clock->setGeometry(663, 68, 18, 18);
    m_clock->hide();

    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), content);
    m_cancelButton->setObjectName(QStringLiteral("PushButton2"));
    m_cancelButton->setAccessibleName(QStringLiteral("Cancel"));
    m_cancelButton->setAutoDefault(false);
    m_cancelButton->setGeometry(kCancelRect);
    m_add = new QPushButton(QStringLiteral("Add"), content);
    m_add->setObjectName(QStringLiteral("PushButton1"));
    m_add->setAccessibleName(QStringLiteral("Add"));
    m_add->setDefault(true);
    m_add->setGeometry(kAddRect);

    // Connected only now that the widgets exist: checking the first radio button below runs
    // Initiate, which uses the combo box, the value field, the popup menu and both small buttons.
    for (int i = 0; i < m_radios.size(); ++i) {
        const QString key = groups.at(i).key;
        connect(m_radios.at(i), &QRadioButton::toggled, this, [this, key](bool on) {
            if (on)
                Initiate(key);
        });
    }
    connect(m_comboData, &QComboBox::editTextChanged, this, &WindowAddData::ComboBoxData_Change);
    m_comboData->lineEdit()->installEventFilter(this);
    connect(m_popupMenu, &QMenu::triggered, this,
            [this](QAction* action) { PopupMenu1_Change(action->data().toString()); });
    connect(m_clock, &ClockButton::released, this, &WindowAddData::CanvasMainClock_MouseUp);
    connect(m_add, &QPushButton::clicked, this, &WindowAddData::PushButton1_Action);
    connect(m_cancelButton, &QPushButton::clicked, this, &WindowAddData::PushButton2_Action);

    m_content = content;
    content->installEventFilter(this);

    // The first group is chosen as the window opens.
    m_radios.first()->setChecked(true);
    // The tag's name is what the user came to give: typing starts there, not on the first group.
    m_comboData->setFocus(Qt::OtherFocusReason);
}

bool WindowAddData::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_comboData->lineEdit() && event->type() == QEvent::KeyRelease)
        ComboBoxData_KeyUp();
    if (watched == m_content && event->type() == QEvent::Resize)
        placeButtons();
    return QDialog::eventFilter(watched, event);
}

// Works from the design rectangles and not from the current positions, so repeated resizing adds
// up no error. With the content widened from 716 to 816, Cancel moves from x 500 to 600 and Add
// from 600 to 700.
void WindowAddData::placeButtons()
{
    // "Cancel" and "Add" keep their distance to the right edge; everything else stays put.
    const int edges = LockedGeometry::Right | LockedGeometry::Top;
    m_cancelButton->setGeometry(LockedGeometry::place(kCancelRect, kContentSize, m_content->size(), edges));
    m_add->setGeometry(LockedGeometry::place(kAddRect, kContentSize, m_content->size(), edges));
}

QStringList WindowAddData::popupValues() const
{
    QStringList values;
    for (const QAction* action : m_popupMenu->actions())
        values.append(action->data().toString());
    return values;
}

QString WindowAddData::selectedGroup() const
{
    for (int i = 0; i < m_radios.size(); ++i) {
        if (m_radios.at(i)->isChecked())
            return TagChoices::offeredGroups().at(i).group;
    }
    return {};
}

QString WindowAddData::selectedRowTag() const
{
    // An editable combo box keeps its current index while the user types, so the entry counts as
    // selected only if its text still equals the field. With "Artist" selected and "Artis" typed,
    // the result is empty.
    const int index = m_comboData->currentIndex();
    if (index < 0 || m_comboData->itemText(index) != m_comboData->currentText())
        return {};
    return m_comboData->itemData(index).toString();
}

void WindowAddData::fillCombo(const QList<TagChoices::Choice>& choices)
{
    for (const TagChoices::Choice& choice : choices)
        m_comboData->addItem(choice.name, choice.rowTag);
}

void WindowAddData::Initiate(const QString& key)
{
    m_lines = &TagChoices::lines(TagCatalogue::shared(), key);
    {
        // m_lines already points at the new group, so the change handler must not run while the
        // old entries are being removed.
        const QSignalBlocker block(m_comboData);
        m_comboData->clear();
        m_comboData->setEditText(QString());
    }
    m_popupMenu->clear();
    fillCombo(TagChoices::sortedWritable(*m_lines));
    if (m_comboData->count() > 0) {
        const QSignalBlocker block(m_comboData);
        m_comboData->setCurrentIndex(0);
    }
    // Selecting the first entry counts as choosing it.
    if (m_comboData->count() > 0)
        ComboBoxData_Change(m_comboData->currentText());
}

void WindowAddData::ComboBoxData_KeyUp()
{
    // Clearing the combo box also wipes the typed text and the cursor position, so both are saved
    // first. They go back in this order because setting the text moves the cursor to the end.
    const QString text = m_comboData->currentText();
    const int cursor = m_comboData->lineEdit()->cursorPosition();
    // The typing itself has already run ComboBoxData_Change; without the block, rebuilding the
    // list would run it again and could overwrite the value field.
    const QSignalBlocker block(m_comboData);
    m_comboData->clear();
    fillCombo(TagChoices::typeAhead(*m_lines, text));
    // Adding entries to an empty combo box selects the first one, which would pass for a choice
    // the user never made.
    m_comboData->setCurrentIndex(-1);
    m_comboData->setEditText(text);
    m_comboData->lineEdit()->setCursorPosition(cursor);
}

void WindowAddData::ComboBoxData_Change(const QString& text)
{
    // Text that names no tag of the group, such as a half-typed name, leaves the value, the popup
    // and the clock as they were.
    const TagCatalogueEntry* entry = TagChoices::entryFor(*m_lines, text);
    if (!entry)
        return;
    m_popupMenu->clear();
    if (entry->hasValueList) {
        for (const QString& value : entry->values)
            m_popupMenu->addAction(value.isEmpty() ? QStringLiteral(" ") : value)->setData(value);
    }
    // Read back from the menu just filled, so a tag flagged as having a value list, but with no
    // values in it, counts as having none. The first value is filled in; without values the field
    // is emptied.
    const QStringList values = popupValues();
    m_value->setText(values.isEmpty() ? QString() : values.first());
    m_popup->setVisible(!values.isEmpty());
    // Offsets, sub-seconds and tags with a value list take no date from the date picker.
    m_clock->setVisible(DateTags::takesFullDate(selectedGroup(), m_comboData->currentText(), selectedRowTag().mid(1, 1),
                                                !values.isEmpty()));
}

void WindowAddData::PopupMenu1_Change(const QString& value)
{
    m_value->setText(value);
}

void WindowAddData::CanvasMainClock_MouseUp()
{
    // The date dialog runs its own event loop, in which this window can be deleted, so members may
    // be touched only while self is still set.
    QPointer<WindowAddData> self(this);
    const QString picked = UserSetsServices::current().pickDate(this);
    // A cancelled date dialog leaves the field as it was.
    if (self && !picked.isEmpty())
        m_value->setText(picked);
}

// Each failed check shows its message and returns with the dialog still open, so the user can
// correct the input. The set is not touched until the last check has passed.
void WindowAddData::PushButton1_Action()
{
    UserSetsServices& services = UserSetsServices::current();
    if (m_comboData->currentText().isEmpty()) {
        services.showMessage(this, QStringLiteral("No Data set"));
        return;
    }
    if (m_value->text().isEmpty()) {
        services.showMessage(this, QStringLiteral("No Value set"));
        return;
    }
    // A name the set could not keep, or ExifTool would read as something other than this one
    // tag, is not added at all rather than saved into a set that loading then skips; nor is a
    // value no tag can be given.
    const QString name = m_comboData->currentText();
    const QString group = selectedGroup();
    QString problem = TagNameRule::nameProblem(group, name);
    if (problem.isEmpty())
        problem = TagNameRule::valueProblem(m_value->text());
    if (!problem.isEmpty()) {
        services.showMessage(this, QStringLiteral("The tag cannot be added.\n\n")
                                       + TagNameRule::refusalText(group, name, problem));
        return;
    }
    WindowAddUserMetadata* owner = WindowAddUserMetadata::existing();
    if (!owner) {
        close();
        return;
    }
    const QString rowTag = selectedRowTag();
    ExifDataNodesPtr row = makeNode();
    row->Data = name;
    row->Value = m_value->text();
    row->Group = group;
    // A row tag holds the writable flag first and the text type second: "1N" gives type N and a
    // writable row. A name typed by hand has no row tag and becomes a writable row of type S.
    row->TextType = rowTag.size() >= 2 ? rowTag.mid(1, 1) : QStringLiteral("S");
    row->Writable = rowTag.isEmpty() || rowTag.startsWith(QLatin1Char('1'));
    row->ComboBoxContent = popupValues();
    // This takes the placeholder off the end, so addADDLine must follow to put it back and refill
    // the list. Adding an EXIF tag to an empty set leaves title, tag, placeholder; a second EXIF
    // tag goes between the title and the first.
    UserMetadataRows::insertTagRow(GlobalMethodes::MetaDataToBeAdded, row);
    owner->addADDLine();
    close();
}

void WindowAddData::PushButton2_Action()
{
    close();
}
