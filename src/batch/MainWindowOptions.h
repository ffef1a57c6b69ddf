#pragma once

#include <QString>
#include <functional>

class QWidget;

// The main window's mode page and the option controls of its pages, as the batch reads them at
// one moment. The main window installs itself as the source; without one (tests, early start)
// the values are the controls' states at start. Readers call current() when they need a value.
struct MainWindowOptions
{
    int page = 0; // Window1.PagePanelViews: 0 edit, 1 remove, 2 copy, 3 information, 4 add set, 5 change

    // Copy page
    bool SwitchCopyFileMeta = true;
    bool SwitchCopyFileExif = false;
    bool SwitchCopyICCProfile = false;
    bool SwitchCopyFileGPS = false;
    bool SwitchCopyFileIPTC = false;
    bool SwitchCopyFileXMP = false;

    // Remove page
    bool SwitchRemoveAllMetadata = true;
    bool SwitchRemoveGPS = false;
    bool SwitchRemoveDates = false;
    bool SwitchRemoveExif = false;
    bool SwitchRemoveXMP = false;
    bool SwitchRemoveIPTC = false;
    bool SwitchRemoveICCProfile = false;
    bool SwitchRemoveMakernotes = false;

    // Change page
    bool SwitchChangeDates = false;
    QString TextFieldChangeToDate;
    bool SwitchChangeDatesWithFileDate = false;
    bool SwitchChangeGPS = false;
    QString TextFieldLat;
    QString TextFieldLon;
    QString PopupMenuLatRef = QStringLiteral("N (north)"); // text of the selected row; "" is the blank row
    QString PopupMenuLonRef = QStringLiteral("E (east)");

    // Edit and information pages: how files are opened
    bool RadioButtonOpenOneWindow = true;       // edit page; shares its group with the next one
    bool RadioButtonOpenSeperateWindows = false;
    bool RadioButtonInfoOpenOneWindow = true;   // information page

    using Source = std::function<MainWindowOptions()>;
    static MainWindowOptions current();
    static void setSource(Source source); // an empty source falls back to the start values

    // What the batch asks of the main window besides reading it: turning the edit page to "Open
    // files in one window", and the window its progress sheet and questions belong to. The main
    // window installs these with its source; without them the first does nothing and the
    // second is null (the sheet then stands alone).
    struct WindowHooks
    {
        std::function<void()> chooseOpenOneWindow;
        std::function<QWidget*()> sheetParent;
    };
    static void setWindowHooks(WindowHooks hooks);
    static void chooseOpenOneWindow();
    static QWidget* sheetParent();
};
