/*
 * Builds the preferences window and lets its controls hold the settings. The constructor makes the
 * controls and then registers a source with Settings that answers from snapshot(), while
 * applySnapshot() carries values the other way. Small handlers keep dependent values in step, such
 * as the target folder, the backup prefix and suffix, and the main window's vibrancy. Choosing
 * another appearance can save and quit the program; closing the window saves and hides it. The
 * static function members, when set, take the place of the dialogs and the quit.
 */
#include "app/WindowPreferences.h"

#include "app/App.h"
#include "app/AppearanceTile.h"
#include "app/BackupNameRules.h"
#include "app/GlobalMethodes.h"
#include "app/MainWindowHooks.h"
#include "app/NamedPictures.h"
#include "app/Preferences.h"
#include "app/PreferencesSaveNotice.h"
#include "app/RestartPrompt.h"
#include "platform/KnownFolders.h"
#include "platform/SwitchControl.h"
#include "platform/interfaceKit.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Does not own the window; it turns null when the window is destroyed, so callers of existing()
// must test the result.
QPointer<WindowPreferences>& shared()
{
    static QPointer<WindowPreferences> w;
    return w;
}

// Blocks until the dialog is closed and returns the chosen path, or an empty string on cancel,
// which PushButton1_Action() takes as no change.
QString chooseFolderWithDialog(QWidget* parent)
{
    QFileDialog dialog(parent, QStringLiteral("Choose a destination folder"), KnownFolders::pictures());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    // The message below is added to the dialog's own grid layout, which exists in Qt's dialog but
    // not in a native one.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Save"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        auto* message = new QLabel(QStringLiteral("Select the folder you want to save the image to"), &dialog);
        message->setAccessibleName(message->text());
        // rowCount() is the index of the first row after the existing ones, so the message gets a
        // new row at the bottom and spans the full width.
        grid->addWidget(message, grid->rowCount(), 0, 1, grid->columnCount());
    }
    dialog.setModal(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

WindowPreferences* WindowPreferences::instance()
{
    if (!shared())
        shared() = new WindowPreferences();
    return shared();
}

WindowPreferences* WindowPreferences::existing()
{
    return shared();
}

WindowPreferences::WindowPreferences() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("WindowPreferences"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("Preferences"));
    setAccessibleName(QStringLiteral("Preferences"));
    setFixedSize(554, 589);
    buildControls();
    Event_Open();
    // The window is looked up on each read instead of being captured. A read made before
    // instance() has stored the pointer, or after the window is gone, therefore gets a default
    // SettingsSnapshot and not a dangling pointer.
    Settings::setSource([] {
        WindowPreferences* w = WindowPreferences::existing();
        return w ? w->snapshot() : SettingsSnapshot{};
    });
}

WindowPreferences::~WindowPreferences()
{
    // The pointer still refers to this window here, as Qt clears it later, in the base class
    // destructor. Removing the source stops Settings from asking a window that is being taken
    // down.
    if (shared() == this)
        Settings::setSource(nullptr);
}

// The window is the parent and deletes the label; the pointer is returned so the caller can give
// it an object name.
QLabel* WindowPreferences::addLabel(const QString& text, QRect geometry, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, this);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    label->setAccessibleName(text);
    return label;
}

SwitchControl* WindowPreferences::addSwitch(const QString& name, const QString& label, QRect geometry)
{
    auto* s = new SwitchControl(this);
    s->setObjectName(name);
    s->setAccessibleName(label);
    s->setGeometry(geometry);
    // Reached with Tab and toggled with Space; the switch draws its own focus mark.
    s->setFocusPolicy(Qt::StrongFocus);
    // Switches start on, except showHorizontalDottedLines, until applySnapshot() sets other
    // values. The test goes by object name, so renaming that switch would also change its starting
    // state.
    s->setChecked(name != QLatin1String("showHorizontalDottedLines"));
    return s;
}

QFrame* WindowPreferences::addSeparator(QRect geometry)
{
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(geometry);
    return line;
}

// Controls sit at fixed coordinates in a window of fixed size. The order in which they are created
// is also their Tab order, so moving a block changes keyboard navigation.
void WindowPreferences::buildControls()
{
    addLabel(QStringLiteral("Appearance"), QRect(20, 37, 95, 20), Qt::AlignRight | Qt::AlignVCenter)
        ->setObjectName(QStringLiteral("Label1"));
    // The tiles get a way to read the mode rather than a copy of it, so after a change it is
    // enough to repaint them.
    auto mode = [this] { return m_appearanceMode; };
    m_canvas1 = new AppearanceTile(0, QStringLiteral("Light"), &NamedPictures::lightmodex1, mode, this);
    m_canvas2 = new AppearanceTile(1, QStringLiteral("Dark"), &NamedPictures::darkmodex1, mode, this);
    m_canvas3 = new AppearanceTile(2, QStringLiteral("Auto"), &NamedPictures::automodex1, mode, this);
    m_canvas1->setObjectName(QStringLiteral("Canvas1"));
    m_canvas2->setObjectName(QStringLiteral("Canvas2"));
    m_canvas3->setObjectName(QStringLiteral("Canvas3"));
    m_canvas1->setGeometry(141, 39, 74, 71);
    m_canvas2->setGeometry(239, 39, 74, 71);
    m_canvas3->setGeometry(337, 39, 74, 71);
    connect(m_canvas1, &AppearanceTile::released, this, &WindowPreferences::Canvas1_MouseUp);
    connect(m_canvas2, &AppearanceTile::released, this, &WindowPreferences::Canvas2_MouseUp);
    connect(m_canvas3, &AppearanceTile::released, this, &WindowPreferences::Canvas3_MouseUp);

    addSeparator(QRect(20, 121, 512, 4))->setObjectName(QStringLiteral("Separator2"));

    auto radio = [this](const QString& name, const QString& text, QRect geometry) {
        auto* r = new QRadioButton(text, this);
        r->setObjectName(name);
        r->setAccessibleName(text);
        r->setGeometry(geometry);
        return r;
    };
    m_saveToSame = radio(QStringLiteral("SwitchSaveToSameSolder"), QStringLiteral("Always save to source file folder"),
                         QRect(52, 137, 331, 20));
    m_saveToTarget = radio(QStringLiteral("SwitchSaveToTargetFolder"), QStringLiteral("Always save to target folder"),
                           QRect(52, 167, 329, 20));
    m_alwaysAsk = radio(QStringLiteral("SwitchAlwaysaskfordestinationfolder"),
                        QStringLiteral("Always ask for target folder when saving"), QRect(50, 229, 331, 20));
    // Exclusive, so checking one button clears the other two; applySnapshot() relies on this and
    // never unchecks a button itself.
    m_destination = new QButtonGroup(this);
    m_destination->setExclusive(true);
    m_destination->addButton(m_saveToSame);
    m_destination->addButton(m_saveToTarget);
    m_destination->addButton(m_alwaysAsk);
    m_saveToSame->setChecked(true);
    // toggled also fires when applySnapshot() checks the button, so a loaded setting gets a
    // default folder just as a click does. The signal for switching off is ignored.
    connect(m_saveToTarget, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SwitchSaveToTargetFolder_Action();
    });

    m_pushButton1 = new QPushButton(QStringLiteral("Set target folder"), this);
    m_pushButton1->setObjectName(QStringLiteral("PushButton1"));
    m_pushButton1->setAccessibleName(m_pushButton1->text());
    m_pushButton1->setGeometry(72, 201, 119, 20);
    connect(m_pushButton1, &QPushButton::clicked, this, &WindowPreferences::PushButton1_Action);

    m_targetField = new QLineEdit(this);
    m_targetField->setObjectName(QStringLiteral("TextFieldSetTargetFolder"));
    m_targetField->setAccessibleName(QStringLiteral("Target folder"));
    // Read-only, so the path comes from the folder button or from the default and cannot be typed
    // in.
    m_targetField->setReadOnly(true);
    m_targetField->setGeometry(203, 199, 331, 22);

    addSeparator(QRect(20, 261, 512, 4))->setObjectName(QStringLiteral("Separator1"));

    const QString backupText = QStringLiteral("Create backup file when source and target folder are the same");
    addLabel(backupText, QRect(50, 276, 415, 20))->setObjectName(QStringLiteral("Label2"));
    m_backup = addSwitch(QStringLiteral("SwitchOptionsAllwaysBackup"), backupText, QRect(477, 274, 42, 25));

    auto field = [this](const QString& name, const QString& placeholder, QRect geometry) {
        auto* f = new QLineEdit(this);
        f->setObjectName(name);
        f->setPlaceholderText(placeholder);
        f->setAccessibleName(placeholder);
        f->setGeometry(geometry);
        // Routes the field's events through eventFilter(), which runs the prefix and suffix rules
        // when the focus leaves.
        f->installEventFilter(this);
        return f;
    };
    addLabel(QStringLiteral("Prefix for backup file"), QRect(50, 303, 137, 20))->setObjectName(QStringLiteral("Label11"));
    m_prefix = field(QStringLiteral("SwitchOptionsBackupPrefix"), QStringLiteral("Prefix for backup file"),
                     QRect(199, 303, 320, 22));
    m_prefix->setText(BackupNameRules::DefaultPrefix);
    addLabel(QStringLiteral("Suffix for backup file"), QRect(50, 331, 137, 20))->setObjectName(QStringLiteral("Label12"));
    m_suffix = field(QStringLiteral("SwitchOptionsBackupSuffix"), QStringLiteral("Suffix for backup file"),
                     QRect(199, 331, 320, 22));

    // One label and its switch. target is the address of the member that receives the new switch,
    // so the loop below can fill in the pointers; a row left out would leave its member null, and
    // snapshot() dereferences it.
    struct Row
    {
        SwitchControl** target;
        const char* name;
        const char* label;
        const char* labelName;
        int top;
    };
    const Row rows[] = {
        {&m_showInFinder, "SwitchShowInFinder", "When finished show file in Finder", "Label9", 359},
        {&m_preserveDates, "SwitchPreserveDates", "Preserve original file date", "Label10", 386},
        {&m_animatedMap, "AnimatedMapView", "Animated GPS map view", "Label3", 433},
        {&m_dottedLines, "showHorizontalDottedLines", "Show horizontal thin dotted lines", "Label4", 461},
        {&m_mediaInfo, "showMediaInfoData", "Include MediaInfo data", "Label5", 489},
        {&m_changeColour, "ChangeColorWhenEdited", "Highlight edited data", "Label6", 517},
        {&m_disableVibrancy, "DisableVibrancy", "Disable Vibrancy Visuals in main window", "Label7", 544},
    };
    for (const Row& row : rows) {
        // The separator is tied to the row at 433, the GPS map switch, and is drawn 13 pixels
        // above it. If that row moves, this number and the separator's position must follow.
        if (row.top == 433)
            addSeparator(QRect(20, 420, 512, 4))->setObjectName(QStringLiteral("Separator3"));
        const QString label = QString::fromLatin1(row.label);
        addLabel(label, QRect(50, row.top, 415, 20))->setObjectName(QString::fromLatin1(row.labelName));
        *row.target = addSwitch(QString::fromLatin1(row.name), label, QRect(477, row.top, 42, 25));
    }
    // On the state, however it changed: a click, Space, or an assistive tool's toggle.
    connect(m_disableVibrancy, &SwitchControl::toggled, this, &WindowPreferences::DisableVibrancy_Action);
}

void WindowPreferences::Event_Open()
{
    // Extends the mask instead of replacing it, so the bits for the title and the close button
    // remain. The controls start at y = 37, which leaves room for the title bar drawn over the
    // content.
    interfaceKit::setStyleMask(this, interfaceKit::styleMask(this) | interfaceKit::FullSizeContentViewMask);
    interfaceKit::setTitlebarAppearsTransparent(this, true);
}

// Sets the mode without a restart question or a save, unlike chooseAppearance(), so it suits
// loading. update() queues the repaints for the event loop.
void WindowPreferences::setAppearanceMode(int mode)
{
    m_appearanceMode = mode;
    m_canvas1->update();
    m_canvas2->update();
    m_canvas3->update();
}

// Reads the controls afresh on each call and caches nothing. The target folder is not put in here;
// setTargetFolder() keeps it in GlobalMethodes.
SettingsSnapshot WindowPreferences::snapshot() const
{
    SettingsSnapshot s;
    s.SwitchSaveToSameSolder = m_saveToSame->isChecked();
    s.SwitchSaveToTargetFolder = m_saveToTarget->isChecked();
    s.SwitchAlwaysaskfordestinationfolder = m_alwaysAsk->isChecked();
    s.SwitchOptionsAllwaysBackup = m_backup->isChecked();
    // The typed texts pass through the naming rules first, so a read made while the user is still
    // editing gets the names in effect, which can differ from what the fields show.
    const BackupNameRules::Parts parts = BackupNameRules::effective(m_prefix->text(), m_suffix->text());
    s.SwitchOptionsBackupPrefix = parts.prefix;
    s.SwitchOptionsBackupSuffix = parts.suffix;
    s.SwitchShowInFinder = m_showInFinder->isChecked();
    s.SwitchPreserveDates = m_preserveDates->isChecked();
    s.AnimatedMapView = m_animatedMap->isChecked();
    s.showHorizontalDottedLines = m_dottedLines->isChecked();
    s.showMediaInfoData = m_mediaInfo->isChecked();
    s.ChangeColorWhenEdited = m_changeColour->isChecked();
    s.DisableVibrancy = m_disableVibrancy->isChecked();
    s.appearanceMode = m_appearanceMode;
    // These two choices belong to the main window, so they are fetched through its hooks.
    const MainWindowHooks::RadioPairs pairs = MainWindowHooks::radioPairs();
    s.RadioButtonOpenOneWindow = pairs.RadioButtonOpenOneWindow;
    s.RadioButtonInfoOpenOneWindow = pairs.RadioButtonInfoOpenOneWindow;
    return s;
}

void WindowPreferences::applySnapshot(const SettingsSnapshot& s)
{
    // The three flags share one exclusive group, so they are tested in order of precedence. If
    // both the ask and the target flag are set, asking wins; if neither is set, the source folder
    // is used.
    if (s.SwitchAlwaysaskfordestinationfolder)
        m_alwaysAsk->setChecked(true);
    else if (s.SwitchSaveToTargetFolder)
        m_saveToTarget->setChecked(true);
    else
        m_saveToSame->setChecked(true);
    m_backup->setChecked(s.SwitchOptionsAllwaysBackup);
    // The texts go in as they are, because setting them causes no focus loss; snapshot() still
    // applies the naming rules when it reads them.
    m_prefix->setText(s.SwitchOptionsBackupPrefix);
    m_suffix->setText(s.SwitchOptionsBackupSuffix);
    m_dottedLines->setChecked(s.showHorizontalDottedLines);
    m_mediaInfo->setChecked(s.showMediaInfoData);
    m_changeColour->setChecked(s.ChangeColorWhenEdited);
    m_preserveDates->setChecked(s.SwitchPreserveDates);
    m_disableVibrancy->setChecked(s.DisableVibrancy);
    m_animatedMap->setChecked(s.AnimatedMapView);
    m_showInFinder->setChecked(s.SwitchShowInFinder);
    setAppearanceMode(s.appearanceMode);
}

void WindowPreferences::setTargetFolder(const QString& folder)
{
    // The stored path keeps Qt's forward slashes for use in code, while the field shows the
    // platform's separators: on Windows C:/Photos is displayed as C:\Photos.
    GlobalMethodes::SettargetFolder = folder;
    m_targetField->setText(QDir::toNativeSeparators(folder));
}

void WindowPreferences::PushButton1_Action()
{
    const QString folder = folderPicker ? folderPicker(this) : chooseFolderWithDialog(this);
    // A cancelled dialog leaves the earlier folder in place.
    if (folder.isEmpty())
        return;
    // Made absolute, so the stored folder does not depend on the current directory at the time of
    // use.
    setTargetFolder(QFileInfo(folder).absoluteFilePath());
}

// Fills in the pictures folder just when the field is empty, so going to another option and back
// keeps the folder the user chose.
void WindowPreferences::SwitchSaveToTargetFolder_Action()
{
    if (m_targetField->text().isEmpty())
        setTargetFolder(KnownFolders::pictures());
}

// The rule needs both texts: the field that lost the focus comes first, the other second, and true
// marks the first one as the prefix.
void WindowPreferences::SwitchOptionsBackupPrefix_FocusLost()
{
    const QString text = BackupNameRules::afterFocusLost(m_prefix->text(), m_suffix->text(), true);
    // Written back on a real change alone, since setText() moves the cursor to the end and clears
    // the undo history.
    if (text != m_prefix->text())
        m_prefix->setText(text);
}

void WindowPreferences::SwitchOptionsBackupSuffix_FocusLost()
{
    const QString text = BackupNameRules::afterFocusLost(m_suffix->text(), m_prefix->text(), false);
    if (text != m_suffix->text())
        m_suffix->setText(text);
}

// The switch is worded as a negative and the hook takes a positive, so the state is inverted:
// switch on passes false.
void WindowPreferences::DisableVibrancy_Action()
{
    MainWindowHooks::setVibrancy(!m_disableVibrancy->isChecked());
}

void WindowPreferences::chooseAppearance(int value)
{
    // A click on the appearance already in use must not ask for a restart.
    if (m_appearanceMode == value)
        return;
    m_appearanceMode = value;
    AppearanceTile* tiles[] = {m_canvas1, m_canvas2, m_canvas3};
    // repaint() draws at once, so the tiles show the new choice before the question opens. The
    // chosen tile is drawn last.
    for (AppearanceTile* t : tiles)
        if (t->value() != value)
            t->repaint();
    // value is used directly as an index, so it must be 0, 1 or 2 and the array must keep the
    // order of the tile values; the Canvas handlers pass exactly these.
    tiles[value]->repaint();

    // The question runs an event loop in which the window may be destroyed, so the guarded pointer
    // is tested before this is used again.
    QPointer<WindowPreferences> self = this;
    const bool quit = restartQuestion ? restartQuestion(this) : RestartPrompt::ask(this);
    // Declining does not restore the old mode: the new one stays in m_appearanceMode and goes into
    // later snapshots.
    if (!quit || !self)
        return;
    // The quit writes the file once more; the user accepted one restart and hears of one failure.
    PreferencesSaveNotice::Attempt attempt;
    // attempt has to stay in scope to the end of the method, so that it spans this save as well as
    // the quit request.
    PreferencesSaveNotice::save(PreferencesSaveNotice::Moment::Restart, this);
    // From here on just static functions and members are used, so nothing depends on the window
    // surviving the events handled meanwhile.
    App::DoEvents(500);
    if (quitApplication)
        quitApplication();
    else
        App::requestQuit();
}

void WindowPreferences::closeEvent(QCloseEvent* event)
{
    // The quit writes the file itself, once, after every window has closed.
    if (!App::isQuitting()) {
        // Ignoring the event stops Qt from closing the window. It is hidden below instead, and its
        // controls go on supplying the settings.
        event->ignore();
        QPointer<WindowPreferences> self = this;
        PreferencesSaveNotice::save(PreferencesSaveNotice::Moment::SettingsClosed, this);
        // hide() is skipped if the window was destroyed during the save.
        if (self)
            hide();
        return;
    }
    // During a quit the close is accepted without saving, so this window does not hold up the
    // shutdown.
    event->accept();
}

bool WindowPreferences::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends FocusOut when the whole window loses activation too, so the rules also run when the
    // user switches to another program.
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_prefix)
            SwitchOptionsBackupPrefix_FocusLost();
        else if (watched == m_suffix)
            SwitchOptionsBackupSuffix_FocusLost();
    }
    // The event is passed on and not consumed, so the field still does its own focus handling.
    return QWidget::eventFilter(watched, event);
}
