#pragma once

#include "app/Settings.h"

#include <QWidget>

#include <functional>

class AppearanceTile;
class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SwitchControl;

// The settings window, and at the same time the live store of the settings: every setting is
// the state of one of its controls (or appearanceMode), read when a reader needs it. It exists
// once, created hidden on first use; closing it only hides it, and each close writes the
// preferences file.
class WindowPreferences : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int appearanceMode READ appearanceMode WRITE setAppearanceMode)
public:
    // The shared instance, created hidden on first use.
    static WindowPreferences* instance();
    // The shared instance when it exists, else null.
    static WindowPreferences* existing();

    ~WindowPreferences() override;

    int appearanceMode() const { return m_appearanceMode; }
    void setAppearanceMode(int mode);

    // Every setting as the controls show it now, the main window's radio pairs included.
    SettingsSnapshot snapshot() const;
    // Sets every control from a snapshot, as the preferences loader does; switches change
    // silently (their actions run only on a user's toggle). The radio pairs are not touched.
    void applySnapshot(const SettingsSnapshot& settings);

    // Controls, named as the rest of the program reads them.
    AppearanceTile* Canvas1() const { return m_canvas1; }
    AppearanceTile* Canvas2() const { return m_canvas2; }
    AppearanceTile* Canvas3() const { return m_canvas3; }
    QRadioButton* SwitchSaveToSameSolder() const { return m_saveToSame; }
    QRadioButton* SwitchSaveToTargetFolder() const { return m_saveToTarget; }
    QRadioButton* SwitchAlwaysaskfordestinationfolder() const { return m_alwaysAsk; }
    QPushButton* PushButton1() const { return m_pushButton1; }
    QLineEdit* TextFieldSetTargetFolder() const { return m_targetField; }
    SwitchControl* SwitchOptionsAllwaysBackup() const { return m_backup; }
    QLineEdit* SwitchOptionsBackupPrefix() const { return m_prefix; }
    QLineEdit* SwitchOptionsBackupSuffix() const { return m_suffix; }
    SwitchControl* SwitchShowInFinder() const { return m_showInFinder; }
    SwitchControl* SwitchPreserveDates() const { return m_preserveDates; }
    SwitchControl* AnimatedMapView() const { return m_animatedMap; }
    SwitchControl* showHorizontalDottedLines() const { return m_dottedLines; }
    SwitchControl* showMediaInfoData() const { return m_mediaInfo; }
    SwitchControl* ChangeColorWhenEdited() const { return m_changeColour; }
    SwitchControl* DisableVibrancy() const { return m_disableVibrancy; }

    // Handlers.
    void PushButton1_Action();
    void SwitchSaveToTargetFolder_Action();
    void SwitchOptionsBackupPrefix_FocusLost();
    void SwitchOptionsBackupSuffix_FocusLost();
    void DisableVibrancy_Action();
    void Canvas1_MouseUp() { chooseAppearance(0); }
    void Canvas2_MouseUp() { chooseAppearance(1); }
    void Canvas3_MouseUp() { chooseAppearance(2); }
    void Event_Open();

    // Shows the target folder (its plain path) and stores it.
    void setTargetFolder(const QString& folder);

    // Seams for the dialogs and the quit: the folder dialog returns the chosen folder or "";
    // the restart question returns true for "Quit Quorvel now".
    static inline std::function<QString(QWidget*)> folderPicker;
    static inline std::function<bool(QWidget*)> restartQuestion;
    static inline std::function<void()> quitApplication;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowPreferences();
    void buildControls();
    void chooseAppearance(int value);
    QLabel* addLabel(const QString& text, QRect geometry, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    SwitchControl* addSwitch(const QString& name, const QString& label, QRect geometry);
    QFrame* addSeparator(QRect geometry);

    int m_appearanceMode = 2;
    AppearanceTile* m_canvas1 = nullptr;
    AppearanceTile* m_canvas2 = nullptr;
    AppearanceTile* m_canvas3 = nullptr;
    QRadioButton* m_saveToSame = nullptr;
    QRadioButton* m_saveToTarget = nullptr;
    QRadioButton* m_alwaysAsk = nullptr;
    QButtonGroup* m_destination = nullptr;
    QPushButton* m_pushButton1 = nullptr;
    QLineEdit* m_targetField = nullptr;
    SwitchControl* m_backup = nullptr;
    QLineEdit* m_prefix = nullptr;
    QLineEdit* m_suffix = nullptr;
    SwitchControl* m_showInFinder = nullptr;
    SwitchControl* m_preserveDates = nullptr;
    SwitchControl* m_animatedMap = nullptr;
    SwitchControl* m_dottedLines = nullptr;
    SwitchControl* m_mediaInfo = nullptr;
    SwitchControl* m_changeColour = nullptr;
    SwitchControl* m_disableVibrancy = nullptr;
};
