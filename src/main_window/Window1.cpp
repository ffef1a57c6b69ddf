/*
 * Runs the fixed-size main window: a toolbar picks a mode, the option page follows it, and two
 * drop zones slide to that page's layout. Dropped files, documents waiting at launch and finished
 * Photos imports go to the batch through MainWindowServices. The constructor builds the pages and
 * zones; Event_Open() then loads the preferences, adds the toolbar and places the Edit layout, so
 * it has to run before the window is shown. The source file, metadata file and target folder live
 * in globals shared with the services, and calls that may outlast the window are followed by a
 * QPointer check.
 */
#include "main_window/Window1.h"
#include "main_window/Window1BatchOptions.h"

#include "app/App.h"
#include "app/GlobalMethodes.h"
#include "app/GlobalProperties.h"
#include "app/NamedPictures.h"
#include "app/Settings.h"
#include "main_window/DrawnButtonKey.h"
#include "main_window/DrawnCanvas.h"
#include "main_window/DropZoneRules.h"
#include "app/LaunchHandOver.h"
#include "main_window/MainWindowServices.h"
#include "main_window/ModePages.h"
#include "main_window/OptionRules.h"
#include "main_window/PHPickerViewController.h"
#include "main_window/ReferencePopup.h"
#include "main_window/ZonePainter.h"
#include "platform/NSVisualEffectView.h"
#include "platform/KnownFolders.h"
#include "platform/interfaceKit.h"

#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// The QPointer turns null by itself when the window is destroyed, so a caller gets null and not a
// stale address. Being local to the function, it is created on first use.
QPointer<Window1>& sharedInstance()
{
    static QPointer<Window1> window;
    return window;
}

// The strips stack without a gap: toolbar from y 0 to 67, drop area 302 high down to 369, option
// strip 101 high down to 470. The heights 302 and 101 are written out in buildControls(), so a
// change here has to be matched there.
constexpr int kWindowWidth = 738;
constexpr int kWindowHeight = 470;
constexpr int kDropAreaTop = 67;
constexpr int kOptionStripTop = 369;

// Controls of a page are given in window coordinates; the page starts at the option strip.
QRect onPage(int left, int top, int width, int height)
{
    // A control given at window y 381 lands at page y 12, because 381 - 369 = 12. The x value
    // passes unchanged, as the page starts at the window's left edge.
    return QRect(left, top - kOptionStripTop, width, height);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Shared instance and building

Window1* Window1::instance()
{
    // The constructor registers the new window itself, which is why the return below finds it.
    // Event_Open() runs before show(), so the window first appears with its preferences, toolbar
    // and position in place. Closing deletes the window and empties the pointer; a later call
    // would build another.
    if (!sharedInstance()) {
        auto* window = new Window1();
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->Event_Open();
        window->show();
    }
    return sharedInstance();
}

Window1* Window1::existingInstance()
{
    // For callers that must not create a window as a side effect: the result is null before
    // instance() has built one and after it is gone.
    return sharedInstance().data();
}

Window1::Window1(QWidget* parent) : QMainWindow(parent)
{
    // Registered before the controls are built, so code that asks for the existing window during
    // construction already finds this one.
    sharedInstance() = this;
    setObjectName(QStringLiteral("Window1"));
    setWindowTitle(QStringLiteral("Quorvel"));
    setAccessibleName(QStringLiteral("Quorvel"));
    // Close and minimise, no zoom and no full screen; the size never changes.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    buildControls();
    installBatchOptionsSource(this);
}

Window1::~Window1()
{
    // Cleared only when the registration is still this window's; a window registered later keeps
    // its place when an older one goes.
    if (sharedInstance() == this)
        sharedInstance() = nullptr;
}

// The key is the object name given in makeCheckBox(), such as "SwitchRemoveXMP". An unknown name
// gives null, so a caller has to check the result or be sure of the name.
QCheckBox* Window1::box(const char* name) const
{
    // The batch reads every switch for every file: a lookup, not a search of the window's tree.
    return m_boxes.value(QLatin1String(name));
}

// The object name is also the key in m_boxes, used by box() and exclusionRule(), so renaming a
// switch means changing the names those lookups use too. The start state is set before
// buildPages() connects the toggled signal, so it triggers no handler.
QCheckBox* Window1::makeCheckBox(QWidget* page, const char* name, const QString& text, bool on, QRect windowRect)
{
    auto* check = new QCheckBox(text, page);
    check->setObjectName(QLatin1String(name));
    check->setAccessibleName(text);
    check->setChecked(on);
    check->setGeometry(onPage(windowRect.x(), windowRect.y(), windowRect.width(), windowRect.height()));
    m_boxes.insert(check->objectName(), check);
    return check;
}

void Window1::buildControls()
{
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("content"));
    m_content->setFixedSize(kWindowWidth, kWindowHeight);
    setCentralWidget(m_content);

    // The backdrop is made before the stack of zones, and siblings made later are drawn above it.
    // The zones' page has a translucent background so that this view shows through. It takes
    // neither focus nor mouse events.
    m_canvas1 = new NSVisualEffectView(m_content);
    m_canvas1->setObjectName(QStringLiteral("Canvas1"));
    m_canvas1->setAccessibleName(QStringLiteral("Background"));
    m_canvas1->setGeometry(0, kDropAreaTop, kWindowWidth, 302);
    m_canvas1->setFocusPolicy(Qt::NoFocus);
    m_canvas1->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_canvas1->setMaterial(NSVisualEffectView::LightMaterial);
    m_canvas1->setBlending(NSVisualEffectView::BehindWindow);
    m_canvas1->setState(NSVisualEffectView::Active);

    m_pagePanel1 = new QStackedWidget(m_content);
    m_pagePanel1->setObjectName(QStringLiteral("PagePanel1"));
    m_pagePanel1->setAccessibleName(QStringLiteral("Drop zones"));
    m_pagePanel1->setGeometry(0, kDropAreaTop, kWindowWidth, 302);
    m_pagePanel1->setFocusPolicy(Qt::NoFocus);
    auto* zonesPage = new QWidget();
    zonesPage->setAttribute(Qt::WA_TranslucentBackground);
    m_pagePanel1->addWidget(zonesPage);

    // Zone geometry is relative to the drop area that starts at y 67.
    m_sourceZone = new DrawnCanvas(zonesPage);
    m_sourceZone->setObjectName(QStringLiteral("CanvasDropSourceFile"));
    m_sourceZone->setAccessibleName(QStringLiteral("Drop zone for the source file"));
    m_sourceZone->setGeometry(0, 0, 369, 302);

    // The button is a child of the source zone, so it slides in and out with it. Its y is relative
    // to the zone: 335 - 67 = 268. It stays hidden until a source file has been dropped.
    m_pushButtonInfo = new QPushButton(QStringLiteral("Info"), m_sourceZone);
    m_pushButtonInfo->setObjectName(QStringLiteral("PushButtonInfo"));
    m_pushButtonInfo->setAccessibleName(QStringLiteral("Info"));
    m_pushButtonInfo->setGeometry(20, 335 - kDropAreaTop, 85, 20);
    m_pushButtonInfo->hide();
    // Its zone lies left of the window except on the copy page; Tab stops on it only there.
    m_pushButtonInfo->setFocusPolicy(Qt::NoFocus);

    m_targetZone = new DrawnCanvas(zonesPage);
    m_targetZone->setObjectName(QStringLiteral("CanvasDropTargetFile"));
    m_targetZone->setAccessibleName(QStringLiteral("Drop zone for files"));
    // Starts one pixel inside the source zone, which covers x 0 to 368, and ends at the window's
    // right edge: 368 + 370 = 738. Event_Open() widens it to the full window for the Edit page.
    m_targetZone->setGeometry(368, 0, 370, 303);
    // The drawn buttons, for the keyboard and assistive tools; they follow the zone's size.
    m_keyAddFiles = new DrawnButtonKey(QStringLiteral("Add Files"), m_targetZone);
    m_keyAddFiles->setObjectName(QStringLiteral("AddFiles"));
    m_keyAddPhotoLibrary = new DrawnButtonKey(QStringLiteral("Add Photos Library"), m_targetZone);
    m_keyAddPhotoLibrary->setObjectName(QStringLiteral("AddPhotosLibrary"));
    connect(m_keyAddFiles, &QAbstractButton::clicked, this, &Window1::AddFiles_Press);
    connect(m_keyAddPhotoLibrary, &QAbstractButton::clicked, this, &Window1::AddPhotoLibrary_Press);
    // The filter reports the zone's resize events to eventFilter(), so the two keys follow while
    // the zone changes its width.
    m_targetZone->installEventFilter(this);
    // The filter reacts to resize events alone, so the first placing is done directly and the keys
    // have their rectangles from the start.
    placeDrawnButtonKeys();

    m_sourceZone->onPaint = [this](QPainter& p) { CanvasDropSourceFile_Paint(p); };
    // A drag is welcome when at least one of its items is acceptable. The drop handlers filter the
    // list again, so the unacceptable items of a mixed drop go no further.
    m_sourceZone->acceptsDrag = [](const QStringList& files) { return !DropZoneRules::acceptedFiles(files).isEmpty(); };
    m_sourceZone->onDrop = [this](const QStringList& files) { CanvasDropSourceFile_DropObject(files); };
    connect(m_pushButtonInfo, &QPushButton::clicked, this, &Window1::PushButtonInfo_Action);

    m_targetZone->onPaint = [this](QPainter& p) { CanvasDropTargetFile_Paint(p); };
    m_targetZone->acceptsDrag = [](const QStringList& files) { return !DropZoneRules::acceptedFiles(files).isEmpty(); };
    m_targetZone->onDrop = [this](const QStringList& files) { CanvasDropTargetFile_DropObject(files); };
    m_targetZone->onMouseMove = [this](int x, int y) { CanvasDropTargetFile_MouseMove(x, y); };
    m_targetZone->onMouseDown = [this](int x, int y) { return CanvasDropTargetFile_MouseDown(x, y); };

    m_pagePanelViews = new QStackedWidget(m_content);
    m_pagePanelViews->setObjectName(QStringLiteral("PagePanelViews"));
    m_pagePanelViews->setAccessibleName(QStringLiteral("Mode pages"));
    m_pagePanelViews->setGeometry(0, kOptionStripTop, kWindowWidth, 101);
    buildPages();
    // The page is set before currentChanged is connected. PagePanelViews_Change() uses the two
    // animations, which are made further down, so a signal at this point would reach null
    // pointers.
    m_pagePanelViews->setCurrentIndex(ModePages::Edit);
    connect(m_pagePanelViews, &QStackedWidget::currentChanged, this, &Window1::PagePanelViews_Change);

    m_pushButton1 = new QPushButton(QStringLiteral("Button"), m_content);
    m_pushButton1->setObjectName(QStringLiteral("PushButton1"));
    m_pushButton1->setAccessibleName(QStringLiteral("Show the temporary folder"));
    m_pushButton1->setGeometry(0, -77, 80, 20);
    // It lies above the window's top edge, out of sight, so Tab passes it by.
    m_pushButton1->setFocusPolicy(Qt::NoFocus);
    connect(m_pushButton1, &QPushButton::clicked, this, &Window1::PushButton1_Action);

    // The source zone keeps its size and merely moves, so its "pos" is animated; the target zone
    // also changes width and needs "geometry". moveZone() reads this property name to decide which
    // kind of value to set, so the two have to stay in step.
    m_sourceAnimation = new QPropertyAnimation(m_sourceZone, "pos", this);
    m_targetAnimation = new QPropertyAnimation(m_targetZone, "geometry", this);

    // Repeats every 250 ms from the start of a Photos import until the import says stop or hand
    // over. PickerFinished() starts it.
    m_timerFilesCount = new QTimer(this);
    m_timerFilesCount->setObjectName(QStringLiteral("TimerRepresentationFilesCountChecker"));
    m_timerFilesCount->setInterval(250);
    m_timerFilesCount->setSingleShot(false);
    connect(m_timerFilesCount, &QTimer::timeout, this, &Window1::TimerRepresentationFilesCountChecker_Action);

    m_timerLaunch = new QTimer(this);
    m_timerLaunch->setObjectName(QStringLiteral("TimerLaunch"));
    m_timerLaunch->setInterval(1000);
    m_timerLaunch->setSingleShot(true);
    connect(m_timerLaunch, &QTimer::timeout, this, &Window1::TimerLaunch_Action);

    // Not resizable: the content decides the size.
    adjustSize();
    setFixedSize(sizeHint());
}

// Pages are appended, so the order of the makePage() calls decides their indexes. Those indexes
// have to agree with the ModePages constants and with the page numbers that toolbar commands
// carry; a new page in the middle would shift the ones after it. Rectangles are given in window
// coordinates and converted by onPage().
void Window1::buildPages()
{
    auto makePage = [this] {
        auto* page = new QWidget();
        m_pagePanelViews->addWidget(page);
        return page;
    };
    auto makeRadio = [](QWidget* page, const char* name, const QString& text, bool on, QRect r) {
        auto* radio = new QRadioButton(text, page);
        radio->setObjectName(QLatin1String(name));
        radio->setAccessibleName(text);
        radio->setChecked(on);
        radio->setGeometry(onPage(r.x(), r.y(), r.width(), r.height()));
        return radio;
    };
    auto makeLabel = [](QWidget* page, const char* name, const QString& text, QRect r) {
        auto* label = new QLabel(text, page);
        label->setObjectName(QLatin1String(name));
        label->setAccessibleName(text);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(onPage(r.x(), r.y(), r.width(), r.height()));
        return label;
    };
    auto makeButton = [](QWidget* page, const char* name, const QString& text, QRect r) {
        auto* button = new QPushButton(text, page);
        button->setObjectName(QLatin1String(name));
        button->setAccessibleName(text);
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setGeometry(onPage(r.x(), r.y(), r.width(), r.height()));
        return button;
    };
    auto makeField = [](QWidget* page, const char* name, const QString& placeholder, QRect r) {
        auto* field = new QLineEdit(page);
        field->setObjectName(QLatin1String(name));
        field->setAccessibleName(placeholder);
        field->setPlaceholderText(placeholder);
        field->setGeometry(onPage(r.x(), r.y(), r.width(), r.height()));
        // Fields keep black text on white whatever the appearance.
        QPalette pal = field->palette();
        pal.setColor(QPalette::Base, Qt::white);
        pal.setColor(QPalette::Text, Qt::black);
        pal.setColor(QPalette::PlaceholderText, QColor(0x8E, 0x8E, 0x93));
        field->setPalette(pal);
        return field;
    };
    // The callers pass three rows: a blank one, then north or east, then south or west, so a new
    // menu starts on N or E. The change handlers give the row number, not the text, to
    // OptionRules, which makes the row order part of the contract. The opened list is at least 110
    // wide, while the face is 56.
    auto makePopup = [](QWidget* page, const char* name, const QString& accessibleName, const QStringList& rows, QRect r) {
        auto* popup = new ReferencePopup(page);
        popup->setObjectName(QLatin1String(name));
        popup->setAccessibleName(accessibleName);
        popup->addItems(rows);
        popup->setCurrentIndex(1);
        popup->setGeometry(onPage(r.x(), r.y(), r.width(), r.height()));
        popup->setListMinimumWidth(110);
        return popup;
    };

    // Page 0, edit
    QWidget* edit = makePage();
    m_label1 = makeLabel(edit, "Label1", QStringLiteral("Import Mode"), {20, 381, 89, 20});
    m_radioOpenOne = makeRadio(edit, "RadioButtonOpenOneWindow", QStringLiteral("Open files in one window"), true, {126, 381, 190, 20});
    m_radioOpenSeparate = makeRadio(edit, "RadioButtonOpenSeperateWindows", QStringLiteral("Open files in multiple windows"), false, {126, 405, 214, 20});
    auto* editGroup = new QButtonGroup(edit);
    editGroup->addButton(m_radioOpenOne);
    editGroup->addButton(m_radioOpenSeparate);
    setTabOrder(m_radioOpenOne, m_radioOpenSeparate);

    // Page 1, remove
    QWidget* remove = makePage();
    QCheckBox* rXmp = makeCheckBox(remove, "SwitchRemoveXMP", QStringLiteral("Remove XMP data"), false, {225, 403, 144, 20});
    QCheckBox* rExif = makeCheckBox(remove, "SwitchRemoveExif", QStringLiteral("Remove Exif data"), false, {225, 377, 144, 20});
    QCheckBox* rIcc = makeCheckBox(remove, "SwitchRemoveICCProfile", QStringLiteral("Remove ICC_Profile data"), false, {407, 403, 180, 20});
    QCheckBox* rIptc = makeCheckBox(remove, "SwitchRemoveIPTC", QStringLiteral("Remove IPTC data"), false, {407, 377, 147, 20});
    QCheckBox* rAll = makeCheckBox(remove, "SwitchRemoveAllMetadata", QStringLiteral("Remove All Metadata"), true, {20, 377, 166, 20});
    QCheckBox* rGps = makeCheckBox(remove, "SwitchRemoveGPS", QStringLiteral("Remove GPS data"), false, {225, 430, 144, 20});
    QCheckBox* rDates = makeCheckBox(remove, "SwitchRemoveDates", QStringLiteral("Remove All dates"), false, {20, 403, 144, 20});
    QCheckBox* rMaker = makeCheckBox(remove, "SwitchRemoveMakernotes", QStringLiteral("Remove Maker Notes data"), false, {407, 430, 187, 20});
    // Each call puts the second widget right after the first, so the pairs have to be made in
    // chain order, with the end of one pair starting the next. The resulting order is that of
    // creation, not of position on the page.
    setTabOrder(rXmp, rExif);
    setTabOrder(rExif, rIcc);
    setTabOrder(rIcc, rIptc);
    setTabOrder(rIptc, rAll);
    setTabOrder(rAll, rGps);
    setTabOrder(rGps, rDates);
    setTabOrder(rDates, rMaker);
    // Connected after the start states are set, so building the page runs none of these handlers
    // and "Remove All Metadata" simply starts switched on.
    connect(rXmp, &QCheckBox::toggled, this, &Window1::SwitchRemoveXMP_Action);
    connect(rExif, &QCheckBox::toggled, this, &Window1::SwitchRemoveExif_Action);
    connect(rIcc, &QCheckBox::toggled, this, &Window1::SwitchRemoveICCProfile_Action);
    connect(rIptc, &QCheckBox::toggled, this, &Window1::SwitchRemoveIPTC_Action);
    connect(rAll, &QCheckBox::toggled, this, &Window1::SwitchRemoveAllMetadata_Action);
    connect(rGps, &QCheckBox::toggled, this, &Window1::SwitchRemoveGPS_Action);
    connect(rDates, &QCheckBox::toggled, this, &Window1::SwitchRemoveDates_Action);
    connect(rMaker, &QCheckBox::toggled, this, &Window1::SwitchRemoveMakernotes_Action);

    // Page 2, copy
    QWidget* copy = makePage();
    QCheckBox* cIcc = makeCheckBox(copy, "SwitchCopyICCProfile", QStringLiteral("Copy ICC_Profile"), false, {409, 403, 132, 20});
    QCheckBox* cXmp = makeCheckBox(copy, "SwitchCopyFileXMP", QStringLiteral("Copy XMP data"), false, {409, 377, 122, 20});
    QCheckBox* cIptc = makeCheckBox(copy, "SwitchCopyFileIPTC", QStringLiteral("Copy IPTC data"), false, {231, 403, 119, 20});
    QCheckBox* cExif = makeCheckBox(copy, "SwitchCopyFileExif", QStringLiteral("Copy Exif data"), false, {231, 377, 119, 20});
    QCheckBox* cAll = makeCheckBox(copy, "SwitchCopyFileMeta", QStringLiteral("Copy All Metadata"), true, {20, 377, 166, 20});
    QCheckBox* cGps = makeCheckBox(copy, "SwitchCopyFileGPS", QStringLiteral("Copy GPS data"), false, {20, 403, 132, 20});
    setTabOrder(cIcc, cXmp);
    setTabOrder(cXmp, cIptc);
    setTabOrder(cIptc, cExif);
    setTabOrder(cExif, cAll);
    setTabOrder(cAll, cGps);
    connect(cIcc, &QCheckBox::toggled, this, &Window1::SwitchCopyICCProfile_Action);
    connect(cXmp, &QCheckBox::toggled, this, &Window1::SwitchCopyFileXMP_Action);
    connect(cIptc, &QCheckBox::toggled, this, &Window1::SwitchCopyFileIPTC_Action);
    connect(cExif, &QCheckBox::toggled, this, &Window1::SwitchCopyFileExif_Action);
    connect(cAll, &QCheckBox::toggled, this, &Window1::SwitchCopyFileMeta_Action);
    connect(cGps, &QCheckBox::toggled, this, &Window1::SwitchCopyFileGPS_Action);

    // Page 3, information
    QWidget* info = makePage();
    m_label2 = makeLabel(info, "Label2", QStringLiteral("Import Mode"), {20, 381, 89, 20});
    m_radioInfoOne = makeRadio(info, "RadioButtonInfoOpenOneWindow", QStringLiteral("Open files in one window"), true, {126, 381, 190, 20});
    m_radioInfoMulti = makeRadio(info, "RadioButtonInfoOpenMultiWindow", QStringLiteral("Open in files multiple windows"), false, {126, 405, 214, 20});
    auto* infoGroup = new QButtonGroup(info);
    infoGroup->addButton(m_radioInfoOne);
    infoGroup->addButton(m_radioInfoMulti);
    setTabOrder(m_radioInfoOne, m_radioInfoMulti);

    // Page 4, user-metadata set
    QWidget* add = makePage();
    m_pushButton2 = makeButton(add, "PushButton2", QStringLiteral("Set Metadata File"), {20, 413, 140, 20});
    m_textMetadataFile = makeField(add, "TextFieldLoadMetadataFile", QStringLiteral("No XML Metadata file selected"), {180, 411, 538, 22});
    // The field shows just the file name, while the full path is kept in GlobalMethodes. Read-only
    // keeps the shown name from being typed over and drifting away from that path.
    m_textMetadataFile->setReadOnly(true);
    m_pushButton3 = makeButton(add, "PushButton3", QStringLiteral("Create Metadata File"), {20, 380, 140, 20});
    setTabOrder(m_pushButton2, m_textMetadataFile);
    setTabOrder(m_textMetadataFile, m_pushButton3);
    connect(m_pushButton2, &QPushButton::clicked, this, &Window1::PushButton2_Action);
    connect(m_pushButton3, &QPushButton::clicked, this, &Window1::PushButton3_Action);

    // Page 5, change
    QWidget* change = makePage();
    QCheckBox* chDates = makeCheckBox(change, "SwitchChangeDates", QStringLiteral("Change All Dates to"), false, {20, 377, 149, 20});
    m_textChangeToDate = makeField(change, "TextFieldChangeToDate", QStringLiteral("YYYY:mm:dd HH:MM:SS"), {171, 376, 168, 22});
    QCheckBox* chGps = makeCheckBox(change, "SwitchChangeGPS", QStringLiteral("Change All GPS data to"), false, {20, 430, 176, 20});
    m_textLat = makeField(change, "TextFieldLat", QStringLiteral("Decimal Degrees"), {196, 429, 146, 22});
    m_textLat->setAccessibleName(QStringLiteral("Latitude"));
    m_popupLatRef = makePopup(change, "PopupMenuLatRef", QStringLiteral("Latitude reference"), {QString(), QStringLiteral("N (north)"), QStringLiteral("S (south)")}, {347, 430, 56, 20});
    m_textLon = makeField(change, "TextFieldLon", QStringLiteral("Decimal Degrees"), {414, 429, 146, 22});
    m_textLon->setAccessibleName(QStringLiteral("Longitude"));
    m_popupLonRef = makePopup(change, "PopupMenuLonRef", QStringLiteral("Longitude reference"), {QString(), QStringLiteral("E (east)"), QStringLiteral("W (west)")}, {567, 429, 56, 20});
    m_pushButton4 = makeButton(change, "PushButton4", QStringLiteral("Set"), {639, 428, 55, 22});
    m_pushButton4->setAccessibleName(QStringLiteral("Set GPS position"));
    m_pushButton5 = makeButton(change, "PushButton5", QStringLiteral("Set"), {347, 378, 55, 20});
    m_pushButton5->setAccessibleName(QStringLiteral("Set date"));
    QCheckBox* chFileDate = makeCheckBox(change, "SwitchChangeDatesWithFileDate",
                                         QStringLiteral("Change All Dates to original created File date"), false, {20, 403, 307, 20});
    setTabOrder(chDates, m_textChangeToDate);
    setTabOrder(m_textChangeToDate, chGps);
    setTabOrder(chGps, m_textLat);
    setTabOrder(m_textLat, m_popupLatRef);
    setTabOrder(m_popupLatRef, m_textLon);
    setTabOrder(m_textLon, m_popupLonRef);
    setTabOrder(m_popupLonRef, m_pushButton4);
    setTabOrder(m_pushButton4, m_pushButton5);
    setTabOrder(m_pushButton5, chFileDate);
    connect(m_pushButton4, &QPushButton::clicked, this, &Window1::PushButton4_Action);
    connect(m_pushButton5, &QPushButton::clicked, this, &Window1::PushButton5_Action);
    // Each coordinate is coupled both ways: a new row may rewrite the text, and new text may
    // select another row. The handlers write only when the value differs, which lets the exchange
    // settle.
    connect(m_popupLatRef, &QComboBox::currentIndexChanged, this, &Window1::PopupMenuLatRef_Change);
    connect(m_popupLonRef, &QComboBox::currentIndexChanged, this, &Window1::PopupMenuLonRef_Change);
    connect(m_textLon, &QLineEdit::textChanged, this, &Window1::TextFieldLon_TextChange);
    connect(m_textLat, &QLineEdit::textChanged, this, &Window1::TextFieldLat_TextChanged);
    // Losing the focus is caught through eventFilter(), because QLineEdit has no signal for it
    // alone; editingFinished also comes with the Return key.
    m_textChangeToDate->installEventFilter(this);
}

// Turns the item list of m_toolbar into Qt actions, so m_toolbar has to exist already;
// Event_Open() creates it just before and calls this once. Items named as selectable become the
// checkable modes of one exclusive group, and the rest act as plain commands.
void Window1::buildToolbar()
{
    m_toolbarWidget = new QToolBar(m_content);
    m_toolbarWidget->setObjectName(QStringLiteral("MyToolbar"));
    m_toolbarWidget->setAccessibleName(QStringLiteral("Mode"));
    m_toolbarWidget->setMovable(false);
    m_toolbarWidget->setFloatable(false);
    m_toolbarWidget->setToolButtonStyle(Qt::ToolButtonTextUnderIcon); // icon and label
    m_toolbarWidget->setIconSize(QSize(20, 20));                       // regular size
    m_toolbarWidget->setContextMenuPolicy(Qt::PreventContextMenu);     // no customising
    m_toolbarWidget->setGeometry(0, 0, kWindowWidth, kDropAreaTop);
    m_modeGroup = new QActionGroup(m_toolbarWidget);
    m_modeGroup->setExclusive(true);

    // One expanding spacer before the items and one after them share the spare width, which keeps
    // the items in the middle of the bar.
    auto addSpacer = [this] {
        auto* spacer = new QWidget(m_toolbarWidget);
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        m_toolbarWidget->addWidget(spacer);
    };
    addSpacer();
    const QStringList selectable = m_toolbar->Event_toolbarSelectableItemIdentifiers();
    // Template pictures are tinted from the window's palette as it is at this moment. Event_Open()
    // applies the appearance before it builds the toolbar, and that order matters here.
    const QPalette tintPalette = palette();
    const QStringList identifiers = m_toolbar->Event_toolbarDefaultItemIdentifiers();
    for (const QString& identifier : identifiers) {
        const MyNSToolbarItemMBSPtr item = m_toolbar->Event_itemForItemIdentifier(identifier, true);
        if (!item)
            continue;
        // The item is announced before its action is made, so its picture, label and enabled state
        // are read after the announcement.
        m_toolbar->Event_toolbarWillAddItem(item);
        QAction* action = m_toolbarWidget->addAction(
            item->isTemplateImage() ? NamedPictures::templateIconNamed(item->pictureName(), tintPalette)
                                    : QIcon(NamedPictures::named(item->pictureName())),
            item->label());
        // The identifier becomes the action's object name; selectedItemIdentifier() returns it and
        // setSelectedItemIdentifier() searches by it.
        action->setObjectName(item->identifier());
        action->setEnabled(item->Event_validate());
        if (selectable.contains(identifier)) {
            action->setCheckable(true);
            m_modeGroup->addAction(action);
        }
        if (auto* button = qobject_cast<QToolButton*>(m_toolbarWidget->widgetForAction(action))) {
            // A tool bar takes its buttons out of the Tab order; here each mode is a stop, and
            // Space chooses it.
            button->setFocusPolicy(Qt::TabFocus);
            button->setIconSize(item->maxSize());
            button->setAccessibleName(item->label());
            button->setObjectName(QStringLiteral("toolbarItem") + item->identifier());
        }
        const QString label = item->label();
        // A mode item acts on its state, however it changed (mouse, keyboard, an assistive
        // tool's toggle), so the page always follows the selected item.
        if (action->isCheckable()) {
            // Choosing a mode in the exclusive group emits toggled twice, false for the old mode
            // and true for the new one. Reacting to true alone runs the command once. The label is
            // captured by value because the loop variable is gone by the time the signal comes.
            connect(action, &QAction::toggled, this, [this, label](bool checked) {
                if (checked)
                    MyNSToolbarItemMBS_Event_Action(label);
            });
        } else {
            connect(action, &QAction::triggered, this, [this, label] { MyNSToolbarItemMBS_Event_Action(label); });
        }
    }
    addSpacer();
}

QString Window1::selectedItemIdentifier() const
{
    // Empty both before the toolbar has been built and when no mode is checked, so a caller cannot
    // tell these two cases apart.
    const QAction* checked = m_modeGroup ? m_modeGroup->checkedAction() : nullptr;
    return checked ? checked->objectName() : QString();
}

void Window1::setSelectedItemIdentifier(const QString& identifier)
{
    if (!m_modeGroup)
        return;
    const QList<QAction*> actions = m_modeGroup->actions();
    for (QAction* action : actions) {
        // Letter case is ignored. An identifier that matches no action leaves the selection as it
        // was. Checking an action that was unchecked emits toggled, which runs the toolbar command
        // and so changes the page as well.
        if (action->objectName().compare(identifier, Qt::CaseInsensitive) == 0)
            action->setChecked(true);
    }
}

// ---------------------------------------------------------------------------------------------
// Opening, closing, the launch timer

bool Window1::systemIsDark()
{
    return interfaceKit::systemPrefersDark();
}

void Window1::applyAppearance(int mode)
{
    // Mode 0 is light and 1 is dark. Another value leaves this window's appearance alone, yet the
    // settings window is still told of it below.
    if (mode == 0 || mode == 1) {
        const auto appearance = interfaceKit::appearanceNamed(mode == 1 ? QStringLiteral("NSAppearanceNameVibrantDark")
                                                                        : QStringLiteral("NSAppearanceNameVibrantLight"));
        interfaceKit::setAppearance(this, *appearance);
    }
    MainWindowServices::current().applySettingsWindowAppearance(this, mode);
}

void Window1::Event_Open()
{
    MainWindowServices& services = MainWindowServices::current();
    // Loading the preferences receives this window and may take it down. The pointer is null in
    // that case, and the method leaves before it touches a member.
    QPointer<Window1> self(this);
    services.loadPreferences(this);
    if (!self)
        return;

    // The content reaches under a transparent title bar.
    interfaceKit::setStyleMask(this, interfaceKit::styleMask(this) | interfaceKit::FullSizeContentViewMask);
    interfaceKit::setTitlebarAppearsTransparent(this, true);

    const int mode = Settings::current().appearanceMode;
    applyAppearance(mode);
    // Material numbers are one above the appearance modes: mode 1 (dark) gives material 2, and
    // mode 0 gives 1. Other modes also get the light material 1.
    m_canvas1->setMaterial(mode == 1 ? 2 : 1);

    // A repeated call keeps the existing toolbar and does not add a second set of buttons.
    if (!m_toolbar) {
        m_toolbar = std::make_unique<MyNSToolbarMBS>();
        buildToolbar();
    }
    setSelectedItemIdentifier(QStringLiteral("Edit"));
    m_toolbarWidget->show();

    // The edit page's layout, placed directly.
    m_sourceZone->move(-m_sourceZone->width(), 0);
    m_targetZone->setGeometry(0, 0, kWindowWidth, m_targetZone->height());
    m_pagePanelViews->setCurrentIndex(ModePages::Edit);

    setWindowTitle(QStringLiteral("Quorvel ") + App::versionText());

    const QString identifier = KnownFolders::bundleIdentifier();
    // mkpath() also makes missing parent folders and accepts a folder that already exists, so this
    // can run at every opening. Of the two folders, the one under Pictures is the one kept in
    // AppIDFolder.
    QDir().mkpath(QDir(KnownFolders::applicationSupport()).filePath(identifier));
    GlobalMethodes::AppIDFolder = QDir(KnownFolders::pictures()).filePath(identifier);
    QDir().mkpath(GlobalMethodes::AppIDFolder);

    // Comes after loadPreferences(), so that a target folder already set is kept. Pictures is the
    // fallback, and the settings are told so that they show the same folder.
    if (GlobalMethodes::SettargetFolder.isEmpty()) {
        GlobalMethodes::SettargetFolder = KnownFolders::pictures();
        services.showTargetFolderInSettings(GlobalMethodes::SettargetFolder);
    }

    services.startUpdateCheck(false, services.startupFeedAddress());

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // The available area leaves out space reserved by the system, such as a menu bar. On an
        // area 1440 wide from x 0, the centre is 719, and a window 738 wide goes to 719 - 369 =
        // 350.
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(width() / 2, height() / 2));
    }
}

void Window1::closeEvent(QCloseEvent* event)
{
    // Closing this window ends the application, not just the window. The event is accepted first,
    // so the close is already settled when the quit request is made.
    event->accept();
    MainWindowServices::current().quitApplication();
}

bool Window1::eventFilter(QObject* watched, QEvent* event)
{
    // The event is observed and then passed on to the base class, so the field still handles its
    // own focus change. FocusOut also comes when another window becomes active, not just when the
    // user moves to the next field.
    if (watched == m_textChangeToDate && event->type() == QEvent::FocusOut)
        TextFieldChangeToDate_LostFocus();
    if (watched == m_targetZone && event->type() == QEvent::Resize)
        placeDrawnButtonKeys();
    return QMainWindow::eventFilter(watched, event);
}

void Window1::armLaunchTimer()
{
    // Starting a timer that is already running begins its second anew. Documents that arrive at 0
    // s and 0.6 s, with a call for each, are therefore handed on together at about 1.6 s.
    m_timerLaunch->start();
}

void Window1::TimerLaunch_Action()
{
    // The waiting documents leave the list as they are handed on; later arrivals wait for the
    // next firing.
    MainWindowServices::current().initiateBatch(LaunchHandOver::take());
}

QAction* Window1::menuItem(const QString& name) const
{
    // Searches the menus below the window's menu widget, nested ones included. A menu's own name
    // is compared before those of its entries, and the first match wins. The result is null
    // without a menu widget or for an unknown name, so callers have to check it.
    const QWidget* bar = menuWidget();
    if (!bar)
        return nullptr;
    const QList<QMenu*> menus = bar->findChildren<QMenu*>();
    for (QMenu* menu : menus) {
        if (menu->objectName() == name)
            return menu->menuAction();
        const QList<QAction*> actions = menu->actions();
        for (QAction* action : actions) {
            if (action->objectName() == name)
                return action;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Toolbar

void Window1::MyNSToolbarItemMBS_Event_Action(const QString& label)
{
    // Runs when a mode gets checked or a plain command is triggered. Called for a mode that is not
    // yet checked, it enters itself once: the selection emits toggled, and the inner call sets the
    // page. The outer call then sets the same page again, which emits nothing, so the zones slide
    // once.
    const ToolbarCommand command = MyNSToolbarItemMBS::commandForLabel(label);
    if (command.kind == ToolbarCommand::Kind::ShowPage) {
        // The label serves as the identifier here, so a mode's label and identifier have to agree
        // apart from letter case for the selection to follow.
        setSelectedItemIdentifier(label);
        m_pagePanelViews->setCurrentIndex(command.page);
    } else if (command.kind == ToolbarCommand::Kind::ShowSettings) {
        MainWindowServices::current().showPreferences();
    }
    // What the target zone draws depends on the current page, so it is repainted even when its
    // geometry stays the same.
    m_targetZone->update();
}

// ---------------------------------------------------------------------------------------------
// Drop zones

void Window1::CanvasDropSourceFile_Paint(QPainter& painter)
{
    // The state is gathered afresh at each paint, so a change in settings or source file appears
    // with the next update(). ZonePainter gets the bare file name; the full path stays in
    // GlobalProperties.
    ZonePainter::SourceState state;
    state.appearanceMode = Settings::current().appearanceMode;
    state.systemIsDark = systemIsDark();
    state.sourceFileName = GlobalProperties::sourceFile.isEmpty() ? QString() : QFileInfo(GlobalProperties::sourceFile).fileName();
    state.sourceFileData = GlobalProperties::sourceFileData;
    ZonePainter::paintSource(painter, m_sourceZone->size(), state);
}

void Window1::CanvasDropTargetFile_Paint(QPainter& painter)
{
    ZonePainter::TargetState state;
    // The page comes from the option stack and the two highlights from the last mouse move, so
    // code that changes either has to call update() on the zone.
    state.page = m_pagePanelViews->currentIndex();
    state.appearanceMode = Settings::current().appearanceMode;
    state.overAddFiles = OverAddFiles;
    state.overAddPhotoLibrary = OverAAddPhotoLibrary;
    ZonePainter::paintTarget(painter, m_targetZone->size(), state);
}

void Window1::CanvasDropSourceFile_DropObject(const QStringList& items)
{
    const QStringList files = DropZoneRules::acceptedFiles(items);
    if (files.isEmpty())
        return;
    // There is one source file, so the first acceptable item is taken and the others are ignored.
    // A drop with nothing acceptable has already returned and leaves the earlier source in place.
    GlobalProperties::sourceFile = files.first();
    m_sourceZone->update();
    m_pushButtonInfo->show();
}

void Window1::CanvasDropTargetFile_DropObject(const QStringList& items)
{
    const QStringList files = DropZoneRules::acceptedFiles(items);
    if (files.isEmpty())
        return;
    // Uses the same three inputs as addRefusal(), so a drop is refused under the same conditions
    // as a press on a drawn button. A refused drop is not kept; the user has to drop the files
    // again.
    if (const auto refusal = DropZoneRules::refusalFor(m_pagePanelViews->currentIndex(), GlobalProperties::sourceFile,
                                                       GlobalMethodes::metadataXMLFileForAddMetadataBatch)) {
        MainWindowServices::current().showMessage(*refusal);
        return;
    }
    MainWindowServices::current().initiateBatch(files);
}

void Window1::CanvasDropTargetFile_MouseMove(int x, int y)
{
    // The two flags set here drive the highlight in the zone's painting and also decide what the
    // next mouse press does. Both tests take the page, since it has a say in where the drawn
    // buttons count. Repeated update() calls are merged into one paint.
    const int page = m_pagePanelViews->currentIndex();
    OverAddFiles = DropZoneRules::overAddFiles(page, x, y);
    m_targetZone->update();
    OverAAddPhotoLibrary = DropZoneRules::overAddPhotoLibrary(page, x, y);
    m_targetZone->update();
}

bool Window1::CanvasDropTargetFile_MouseDown(int x, int y)
{
    MainWindowServices::current().systemLog(DropZoneRules::mouseDownLogLine(x, y));
    // The press goes by the flags of the last mouse move; x and y are used for the log line. The
    // flag is cleared before the action because a dialog may open and keep further mouse moves
    // away, which would leave the button drawn as highlighted.
    if (OverAddFiles) {
        OverAddFiles = false;
        m_targetZone->update();
        AddFiles_Press();
    } else if (OverAAddPhotoLibrary) {
        OverAAddPhotoLibrary = false;
        m_targetZone->update();
        AddPhotoLibrary_Press();
    }
    return false;
}

std::optional<QString> Window1::addRefusal() const
{
    // Holds the message to show when the current page cannot take files yet, and nothing when it
    // can. It is evaluated at each press, so a source or metadata file chosen meanwhile counts at
    // once.
    return DropZoneRules::refusalFor(m_pagePanelViews->currentIndex(), GlobalProperties::sourceFile,
                                     GlobalMethodes::metadataXMLFileForAddMetadataBatch);
}

void Window1::AddFiles_Press()
{
    // Both the drawn button and its keyboard key end up here, so the refusal test covers both ways
    // in.
    if (const auto message = addRefusal())
        MainWindowServices::current().showMessage(*message);
    else
        MainWindowServices::current().addFiles();
}

void Window1::AddPhotoLibrary_Press()
{
    if (const auto message = addRefusal())
        MainWindowServices::current().showMessage(*message);
    else
        ShowPHPickerViewController();
}

void Window1::placeDrawnButtonKeys()
{
    // Computed from the zone's present size, because the drawn buttons move when the zone grows or
    // shrinks. eventFilter() calls this at each resize, including the steps of a slide.
    const QSize zone = m_targetZone->size();
    m_keyAddFiles->setGeometry(DropZoneRules::addFilesRect(zone.width(), zone.height()));
    m_keyAddPhotoLibrary->setGeometry(DropZoneRules::addPhotoLibraryRect(zone.width(), zone.height()));
}

void Window1::PushButtonInfo_Action()
{
    MainWindowServices& services = MainWindowServices::current();
    // Reading the file's information may outlast the window. The result goes into a global, so
    // storing it before the check is fine; showing it and repainting need the window.
    QPointer<Window1> self(this);
    GlobalProperties::sourceFileData = services.getSourceInfo(GlobalProperties::sourceFile);
    if (!self)
        return;
    services.showInformation(GlobalProperties::sourceFileData);
    m_sourceZone->update();
}

// ---------------------------------------------------------------------------------------------
// Mode pages

void Window1::moveZone(QWidget* zone, QPropertyAnimation* animation, int left, int width)
{
    // A new move takes over from the running one, starting where the zone is now.
    animation->stop();
    animation->setDuration(170);
    animation->setEasingCurve(QEasingCurve::Linear);
    // A point fits "pos" and a rectangle fits "geometry"; start and end have to be of the animated
    // property's type. For "pos" the width argument has no effect. The top edge and height are
    // kept, so zones move sideways only. Starting the animation is left to the caller.
    if (animation->propertyName() == "pos") {
        animation->setStartValue(zone->pos());
        animation->setEndValue(QPoint(left, zone->y()));
    } else {
        animation->setStartValue(zone->geometry());
        animation->setEndValue(QRect(left, zone->y(), width, zone->height()));
    }
}

void Window1::PagePanelViews_Change()
{
    m_pushButtonInfo->setFocusPolicy(m_pagePanelViews->currentIndex() == ModePages::Copy ? Qt::StrongFocus : Qt::NoFocus);
    const DropZoneRules::ZoneLayout layout = DropZoneRules::layoutForPage(m_pagePanelViews->currentIndex());
    moveZone(m_sourceZone, m_sourceAnimation, layout.sourceLeft, m_sourceZone->width());
    moveZone(m_targetZone, m_targetAnimation, layout.targetLeft, layout.targetWidth);
    // Started after both have been prepared. With the same duration of 170 ms and a linear curve,
    // the two zones move side by side and arrive together.
    m_sourceAnimation->start();
    m_targetAnimation->start();
}

void Window1::exclusionRule(QCheckBox* changed)
{
    // Only switching a box on clears others. Clearing switches boxes off, and for a box that is
    // off this method returns here, so the clearing does not spread from box to box.
    if (!changed || !changed->isChecked())
        return;
    const QStringList cleared = OptionRules::boxesClearedBy(changed->objectName());
    for (const QString& name : cleared) {
        // A name without a box in m_boxes is skipped, so the rules may list names that this window
        // does not have.
        if (QCheckBox* other = m_boxes.value(name))
            other->setChecked(false);
    }
}

void Window1::PushButton1_Action()
{
    MainWindowServices::current().revealInFinder(KnownFolders::privateTemporaryPath());
}

void Window1::PushButton2_Action()
{
    QPointer<Window1> self(this);
    const QString start = QDir(KnownFolders::pictures()).filePath(KnownFolders::bundleIdentifier());
    const QString chosen = MainWindowServices::current().chooseMetadataFile(this, start);
    // A cancelled choice is empty, and isFile() turns down a folder or a path that no longer
    // exists. In these cases the earlier file stays in force, in the field and in the global
    // alike.
    if (!self || chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return;
    m_textMetadataFile->setText(QFileInfo(chosen).fileName());
    GlobalMethodes::metadataXMLFileForAddMetadataBatch = chosen;
}

void Window1::PushButton3_Action()
{
    MainWindowServices::current().showUserMetadataWindow();
}

void Window1::PushButton4_Action()
{
    MainWindowServices& services = MainWindowServices::current();
    services.gpsSetWhichWindow(QStringLiteral("Main"));
    // The request is empty when the two texts give no usable position. With both fields blank the
    // window opens without a position; with something typed in either one, nothing opens and the
    // input stays as it is.
    const auto request = OptionRules::gpsRequest(m_textLat->text(), m_textLon->text());
    if (!request) {
        // Nothing typed yet: the window opens to find the place by its name or on the map.
        if (m_textLat->text().isEmpty() && m_textLon->text().isEmpty())
            services.gpsShow();
        return;
    }
    // The position is handed over before gpsShow(), so the window opens with it already set.
    services.gpsShowPosition(OptionRules::coordinateText(request->latitude),
                             OptionRules::coordinateText(request->longitude),
                             OptionRules::referenceLetter(m_popupLatRef->currentText()),
                             OptionRules::referenceLetter(m_popupLonRef->currentText()), 1);
    services.gpsShow();
}

void Window1::PushButton5_Action()
{
    // The dialog may outlast this window, so the pointer is tested before the field is touched.
    // The date itself comes back through GlobalMethodes::PickedDate, not through the return value.
    QPointer<Window1> self(this);
    const bool chosen = MainWindowServices::current().showDatePicker();
    // A cancelled dialog, or one that chose nothing, leaves the field as it was.
    if (!self || !chosen || GlobalMethodes::PickedDate.isEmpty())
        return;
    m_textChangeToDate->setText(GlobalMethodes::PickedDate);
}

void Window1::PopupMenuLatRef_Change()
{
    // OptionRules gives the text that suits the chosen row. Writing it emits textChanged, which
    // may set the row in turn; the comparison ends that exchange and also spares the field a
    // needless setText(), which would move the cursor to the end.
    const QString text = OptionRules::textForReference(m_textLat->text(), m_popupLatRef->currentIndex());
    if (text != m_textLat->text())
        m_textLat->setText(text);
}

void Window1::PopupMenuLonRef_Change()
{
    // The longitude twin of PopupMenuLatRef_Change(): keep the two alike, or the fields will react
    // differently to the same choice.
    const QString text = OptionRules::textForReference(m_textLon->text(), m_popupLonRef->currentIndex());
    if (text != m_textLon->text())
        m_textLon->setText(text);
}

void Window1::TextFieldLon_TextChange()
{
    // Runs on each edit of the text, so the popup follows while the user is typing. Changing the
    // row calls PopupMenuLonRef_Change(), which leaves the text alone when it already fits the
    // row.
    const int row = OptionRules::referenceForText(m_textLon->text());
    if (m_popupLonRef->currentIndex() != row)
        m_popupLonRef->setCurrentIndex(row);
}

void Window1::TextFieldLat_TextChanged()
{
    // Works as for the longitude, with the latitude's own field and popup; the row numbers mean
    // the same position in both menus.
    const int row = OptionRules::referenceForText(m_textLat->text());
    if (m_popupLatRef->currentIndex() != row)
        m_popupLatRef->setCurrentIndex(row);
}

void Window1::deliverGpsPosition(const QString& latitude, const QString& longitude, int latitudeRow, int longitudeRow)
{
    // The texts go in first because their handlers pick a row from the text. The rows given by the
    // caller follow and so have the last word; set the other way round, they could be replaced by
    // the rows derived from the text.
    m_textLat->setText(latitude);
    m_textLon->setText(longitude);
    m_popupLatRef->setCurrentIndex(latitudeRow);
    m_popupLonRef->setCurrentIndex(longitudeRow);
    // Selecting the row that is already selected emits nothing, so the sign is put right here.
    PopupMenuLatRef_Change();
    PopupMenuLonRef_Change();
}

// ---------------------------------------------------------------------------------------------
// Photos-library import

void Window1::ShowPHPickerViewController()
{
    PhotosPickerConfiguration configuration; // images only, no limit, compatible representations
    // Held in a member, so the picker stays alive after this method returns. Presenting again
    // replaces it, which destroys the earlier picker.
    m_picker = std::make_unique<PHPickerViewController>(configuration);
    m_picker->setPopoverWidth(600);
    m_picker->setPopoverHeight(800);
    m_picker->setParentWindow(this);
    m_picker->present();
}

void Window1::PickerFinished(const PhotosPickerResults& results)
{
    m_results = results;
    QList<QStringList> offered;
    offered.reserve(results.size());
    // A null result adds an empty list and is not left out, so positions in offered and results
    // stay equal. If the second of three picked items offers no preferred type, the requests carry
    // the indexes 0 and 2, and both still point to the right results.
    for (const PhotosPickerResultPtr& result : results)
        offered.append(result ? result->registeredTypeIdentifiers() : QStringList());
    const QList<PhotosImport::Request> requests = m_import.begin(offered);
    // Read right after begin() and carried by each callback, so a delivery that comes late can be
    // told from those of a newer picking.
    const quint64 generation = m_import.generation();

    if (m_import.expectedCount() > 0)
        m_timerFilesCount->start();
    else
        m_timerFilesCount->stop(); // an earlier picking's timer must not find an empty list complete

    // A delivery may come after the window is gone, and the callback then does nothing. It also
    // carries its own copy of the result pointer and the generation, so it does not depend on
    // m_results, which the next picking replaces.
    QPointer<Window1> self(this);
    for (const PhotosImport::Request& request : requests) {
        const PhotosPickerResultPtr result = results.at(request.resultIndex);
        result->loadFileRepresentation(request.type, [self, result, generation](const QString& file, const QString& error) {
            if (self)
                self->LoadFileRepresentationCompleted(file, error, result, generation);
        });
    }
}

void Window1::LoadFileRepresentationCompleted(const QString& file, const QString& error,
                                              const PhotosPickerResultPtr&, quint64 generation)
{
    MainWindowServices& services = MainWindowServices::current();
    QPointer<Window1> self(this);
    // An error is shown but does not by itself end the delivery; whether a file came decides that
    // below. The message may outlast the window, hence the check before m_import is used.
    if (!error.isEmpty()) {
        services.showMessage(error);
        if (!self)
            return;
    }
    if (file.isEmpty()) {
        // Reported so that the import stops waiting for this file. The generation goes along so
        // that a late failure can be told from one of the current picking.
        m_import.failed(generation);
        return;
    }
    // Tested before a name is reserved, so a late file takes no name in the temporary folder and
    // is not moved.
    if (!m_import.isCurrent(generation))
        return; // a file of an earlier picking

    const QString name = QFileInfo(file).fileName();
    const QString temporary = KnownFolders::privateTemporaryPath();
    if (temporary.isEmpty()) {
        // The failure is recorded before the message is shown: the message may outlast the window,
        // and no member is used after it.
        m_import.failed(generation);
        services.showMessage(QStringLiteral("Could not import ") + name);
        return;
    }
    // exists() follows links and reports a broken link as missing, so links are tested separately
    // and their names count as taken. If "a.jpg" is in use, the file goes to "a_2.jpg". The
    // reservation also covers a move that has not yet put its file on disk.
    const QString destination = m_import.reserveDestination(
        temporary, name, [](const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); });
    services.moveFile(file, destination, true, true);
    if (!self)
        return;

    // Whether the move worked is judged by the file being at its destination. On failure the
    // reserved name is passed along, so that it becomes free again.
    if (!QFileInfo::exists(destination)) {
        m_import.failed(generation, destination);
        services.showMessage(QStringLiteral("Could not import ") + name);
        return;
    }
    // The generation is tested a second time because the move may take long enough for a new
    // picking to begin; the first test was made before it.
    if (!m_import.isCurrent(generation)) {
        // A newer picking started while this file was moved: it joins nothing.
        m_import.failed(generation, destination);
        QFile::remove(destination);
        return;
    }
    // The file joins the list only now that it is in place, so the timer cannot hand on a path
    // whose move is still under way.
    m_import.arrived(generation, destination);
}

void Window1::TimerRepresentationFilesCountChecker_Action()
{
    // Wait leaves the timer running for another look in 250 ms. Stop ends the polling without
    // starting a batch.
    switch (m_import.timerStep()) {
    case PhotosImport::Step::Wait:
        return;
    case PhotosImport::Step::Stop:
        m_timerFilesCount->stop();
        return;
    case PhotosImport::Step::HandOver: {
        // Stopped before the batch starts, because the batch may process events and a further tick
        // would then come in the middle of it.
        m_timerFilesCount->stop();
        // Takes a copy and leaves the import idle, so a new picking can begin without touching the
        // list the batch works on.
        const QStringList files = m_import.handOver();
        MainWindowServices::current().initiateBatch(files);
        return;
    }
    }
}
