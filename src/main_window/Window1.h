#pragma once

#include "main_window/MyNSToolbarMBS.h"
#include "main_window/PhotosImport.h"
#include "platform/PhotosPicker.h"

#include <QMainWindow>
#include <QHash>
#include <QPointer>

#include <memory>
#include <optional>

class DrawnButtonKey;
class DrawnCanvas;
class QAction;
class PHPickerViewController;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPropertyAnimation;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimer;
class QToolBar;
class NSVisualEffectView;

// The main window: the mode toolbar, the two drop zones and the option pages of the six modes.
// Every list of files it receives goes to the batch operations in the mode of the page shown.
class Window1 : public QMainWindow
{
    Q_OBJECT
public:
    // The shared instance: made and opened on the first call.
    static Window1* instance();
    // The shared instance if there is one; never makes it.
    static Window1* existingInstance();

    explicit Window1(QWidget* parent = nullptr); // builds the window; Event_Open() opens it
    ~Window1() override;

    void Event_Open();
    void Event_Activate() {}
    void Event_Deactivate() {}

    // Controls, named as the rest of the application knows them.
    NSVisualEffectView* Canvas1() const { return m_canvas1; }
    QStackedWidget* PagePanel1() const { return m_pagePanel1; }
    DrawnCanvas* CanvasDropSourceFile() const { return m_sourceZone; }
    QPushButton* PushButtonInfo() const { return m_pushButtonInfo; }
    DrawnCanvas* CanvasDropTargetFile() const { return m_targetZone; }
    QStackedWidget* PagePanelViews() const { return m_pagePanelViews; }
    QPushButton* PushButton1() const { return m_pushButton1; }
    QPushButton* PushButton2() const { return m_pushButton2; }
    QPushButton* PushButton3() const { return m_pushButton3; }
    QPushButton* PushButton4() const { return m_pushButton4; }
    QPushButton* PushButton5() const { return m_pushButton5; }
    QLabel* Label1() const { return m_label1; }
    QLabel* Label2() const { return m_label2; }
    QRadioButton* RadioButtonOpenOneWindow() const { return m_radioOpenOne; }
    QRadioButton* RadioButtonOpenSeperateWindows() const { return m_radioOpenSeparate; }
    QRadioButton* RadioButtonInfoOpenOneWindow() const { return m_radioInfoOne; }
    QRadioButton* RadioButtonInfoOpenMultiWindow() const { return m_radioInfoMulti; }
    QCheckBox* SwitchRemoveXMP() const { return box("SwitchRemoveXMP"); }
    QCheckBox* SwitchRemoveExif() const { return box("SwitchRemoveExif"); }
    QCheckBox* SwitchRemoveICCProfile() const { return box("SwitchRemoveICCProfile"); }
    QCheckBox* SwitchRemoveIPTC() const { return box("SwitchRemoveIPTC"); }
    QCheckBox* SwitchRemoveAllMetadata() const { return box("SwitchRemoveAllMetadata"); }
    QCheckBox* SwitchRemoveGPS() const { return box("SwitchRemoveGPS"); }
    QCheckBox* SwitchRemoveDates() const { return box("SwitchRemoveDates"); }
    QCheckBox* SwitchRemoveMakernotes() const { return box("SwitchRemoveMakernotes"); }
    QCheckBox* SwitchCopyICCProfile() const { return box("SwitchCopyICCProfile"); }
    QCheckBox* SwitchCopyFileXMP() const { return box("SwitchCopyFileXMP"); }
    QCheckBox* SwitchCopyFileIPTC() const { return box("SwitchCopyFileIPTC"); }
    QCheckBox* SwitchCopyFileExif() const { return box("SwitchCopyFileExif"); }
    QCheckBox* SwitchCopyFileMeta() const { return box("SwitchCopyFileMeta"); }
    QCheckBox* SwitchCopyFileGPS() const { return box("SwitchCopyFileGPS"); }
    QCheckBox* SwitchChangeDates() const { return box("SwitchChangeDates"); }
    QCheckBox* SwitchChangeGPS() const { return box("SwitchChangeGPS"); }
    QCheckBox* SwitchChangeDatesWithFileDate() const { return box("SwitchChangeDatesWithFileDate"); }
    QLineEdit* TextFieldLoadMetadataFile() const { return m_textMetadataFile; }
    QLineEdit* TextFieldChangeToDate() const { return m_textChangeToDate; }
    QLineEdit* TextFieldLat() const { return m_textLat; }
    QLineEdit* TextFieldLon() const { return m_textLon; }
    QComboBox* PopupMenuLatRef() const { return m_popupLatRef; }
    QComboBox* PopupMenuLonRef() const { return m_popupLonRef; }
    QTimer* TimerRepresentationFilesCountChecker() const { return m_timerFilesCount; }
    QTimer* TimerLaunch() const { return m_timerLaunch; }

    // The mode toolbar and its native side.
    MyNSToolbarMBS* t() const { return m_toolbar.get(); }
    QToolBar* toolbarWidget() const { return m_toolbarWidget; }
    QString selectedItemIdentifier() const;
    void setSelectedItemIdentifier(const QString& identifier);
    // A click on the toolbar item with this label.
    void MyNSToolbarItemMBS_Event_Action(const QString& label);

    // An item of the window's menu bar by its name ("FileMenu", "FileCloseWindow", "EditCopy",
    // "About", "Preferences", "FileQuit", ...); a menu is returned as its menu action.
    QAction* menuItem(const QString& name) const;

    // The window's own properties.
    bool OverAddFiles = false;
    bool OverAAddPhotoLibrary = false;
    PHPickerViewController* Picker() const { return m_picker.get(); }
    const PhotosPickerResults& Results() const { return m_results; }
    int RepresentationFilesCount() const { return m_import.expectedCount(); }
    const QStringList& RepresentationFiles() const { return m_import.files(); }

    // Drop zones and drawn buttons.
    void CanvasDropSourceFile_Paint(QPainter& painter);
    void CanvasDropTargetFile_Paint(QPainter& painter);
    void CanvasDropSourceFile_DropObject(const QStringList& items);
    void CanvasDropTargetFile_DropObject(const QStringList& items);
    void CanvasDropTargetFile_MouseMove(int x, int y);
    bool CanvasDropTargetFile_MouseDown(int x, int y);
    // The drawn "Add Files" and "Add Photos Library" pressed, by the mouse or from the keyboard.
    void AddFiles_Press();
    void AddPhotoLibrary_Press();
    DrawnButtonKey* AddFilesKey() const { return m_keyAddFiles; }
    DrawnButtonKey* AddPhotoLibraryKey() const { return m_keyAddPhotoLibrary; }
    void PushButtonInfo_Action();

    // Mode pages and option controls.
    void PagePanelViews_Change();
    void SwitchCopyFileMeta_Action() { exclusionRule(SwitchCopyFileMeta()); }
    void SwitchCopyFileExif_Action() { exclusionRule(SwitchCopyFileExif()); }
    void SwitchCopyFileXMP_Action() { exclusionRule(SwitchCopyFileXMP()); }
    void SwitchCopyFileIPTC_Action() { exclusionRule(SwitchCopyFileIPTC()); }
    void SwitchCopyICCProfile_Action() { exclusionRule(SwitchCopyICCProfile()); }
    void SwitchCopyFileGPS_Action() { exclusionRule(SwitchCopyFileGPS()); }
    void SwitchRemoveAllMetadata_Action() { exclusionRule(SwitchRemoveAllMetadata()); }
    void SwitchRemoveExif_Action() { exclusionRule(SwitchRemoveExif()); }
    void SwitchRemoveXMP_Action() { exclusionRule(SwitchRemoveXMP()); }
    void SwitchRemoveIPTC_Action() { exclusionRule(SwitchRemoveIPTC()); }
    void SwitchRemoveICCProfile_Action() { exclusionRule(SwitchRemoveICCProfile()); }
    void SwitchRemoveGPS_Action() { exclusionRule(SwitchRemoveGPS()); }
    void SwitchRemoveDates_Action() { exclusionRule(SwitchRemoveDates()); }
    void SwitchRemoveMakernotes_Action() { exclusionRule(SwitchRemoveMakernotes()); }
    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton3_Action();
    void PushButton4_Action();
    void PushButton5_Action();
    void PopupMenuLatRef_Change();
    void PopupMenuLonRef_Change();
    void TextFieldLon_TextChange();
    void TextFieldLat_TextChanged();
    void TextFieldChangeToDate_LostFocus() {}

    // The GPS window's delivery of a position (unsigned degrees; rows 1 north/east, 2 south/west).
    void deliverGpsPosition(const QString& latitude, const QString& longitude, int latitudeRow, int longitudeRow);

    // Documents opened from the system.
    void armLaunchTimer();
    void TimerLaunch_Action();

    // Photos-library import.
    void ShowPHPickerViewController();
    void PickerFinished(const PhotosPickerResults& results);
    void LoadFileRepresentationCompleted(const QString& file, const QString& error,
                                         const PhotosPickerResultPtr& result, quint64 generation);
    void TimerRepresentationFilesCountChecker_Action();

    // Whether the desktop shows dark windows by itself.
    static bool systemIsDark();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildPages();
    void buildToolbar();
    QCheckBox* box(const char* name) const;
    QCheckBox* makeCheckBox(QWidget* page, const char* name, const QString& text, bool on, QRect windowRect);
    void exclusionRule(QCheckBox* changed);
    void moveZone(QWidget* zone, QPropertyAnimation* animation, int left, int width);
    void applyAppearance(int mode);
    void placeDrawnButtonKeys();
    // Why the drawn Add buttons may not add anything on this page now, if they may not.
    std::optional<QString> addRefusal() const;

    std::unique_ptr<MyNSToolbarMBS> m_toolbar;
    QToolBar* m_toolbarWidget = nullptr;
    QActionGroup* m_modeGroup = nullptr;
    QWidget* m_content = nullptr;
    QHash<QString, QPointer<QCheckBox>> m_boxes; // the option switches by name
    NSVisualEffectView* m_canvas1 = nullptr;
    QStackedWidget* m_pagePanel1 = nullptr;
    DrawnCanvas* m_sourceZone = nullptr;
    QPushButton* m_pushButtonInfo = nullptr;
    DrawnCanvas* m_targetZone = nullptr;
    DrawnButtonKey* m_keyAddFiles = nullptr;
    DrawnButtonKey* m_keyAddPhotoLibrary = nullptr;
    QStackedWidget* m_pagePanelViews = nullptr;
    QPushButton* m_pushButton1 = nullptr;
    QPushButton* m_pushButton2 = nullptr;
    QPushButton* m_pushButton3 = nullptr;
    QPushButton* m_pushButton4 = nullptr;
    QPushButton* m_pushButton5 = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QRadioButton* m_radioOpenOne = nullptr;
    QRadioButton* m_radioOpenSeparate = nullptr;
    QRadioButton* m_radioInfoOne = nullptr;
    QRadioButton* m_radioInfoMulti = nullptr;
    QLineEdit* m_textMetadataFile = nullptr;
    QLineEdit* m_textChangeToDate = nullptr;
    QLineEdit* m_textLat = nullptr;
    QLineEdit* m_textLon = nullptr;
    QComboBox* m_popupLatRef = nullptr;
    QComboBox* m_popupLonRef = nullptr;
    QTimer* m_timerFilesCount = nullptr;
    QTimer* m_timerLaunch = nullptr;
    QPropertyAnimation* m_sourceAnimation = nullptr;
    QPropertyAnimation* m_targetAnimation = nullptr;

    std::unique_ptr<PHPickerViewController> m_picker;
    PhotosPickerResults m_results;
    PhotosImport m_import;
};
