/*
 * Lets the batch code read the window's controls without holding the window itself. A source
 * callback builds a new options value from the controls on each call, so the result reflects the
 * page, switches and fields at that moment. Two hooks work the other way, selecting a radio button
 * and supplying a parent widget. The callbacks share one guarded pointer and stay callable after
 * the window is destroyed.
 */
#include "main_window/Window1BatchOptions.h"

#include "batch/MainWindowOptions.h"
#include "main_window/Window1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>

namespace {

// A control that does not exist yields the fallback; callers pass the option's own default, so
// that default survives.
bool on(const QAbstractButton* button, bool fallback)
{
    return button ? button->isChecked() : fallback;
}

// Unlike a switch, a missing field gives an empty string, which replaces whatever default the
// option had.
QString text(const QLineEdit* field)
{
    return field ? field->text() : QString();
}

MainWindowOptions read(const Window1& w)
{
    MainWindowOptions o;
    // Without the page stack the default page stays; a stack with no pages would give -1.
    if (w.PagePanelViews())
        o.page = w.PagePanelViews()->currentIndex();
    o.SwitchCopyFileMeta = on(w.SwitchCopyFileMeta(), o.SwitchCopyFileMeta);
    o.SwitchCopyFileExif = on(w.SwitchCopyFileExif(), o.SwitchCopyFileExif);
    o.SwitchCopyICCProfile = on(w.SwitchCopyICCProfile(), o.SwitchCopyICCProfile);
    o.SwitchCopyFileGPS = on(w.SwitchCopyFileGPS(), o.SwitchCopyFileGPS);
    o.SwitchCopyFileIPTC = on(w.SwitchCopyFileIPTC(), o.SwitchCopyFileIPTC);
    o.SwitchCopyFileXMP = on(w.SwitchCopyFileXMP(), o.SwitchCopyFileXMP);
    o.SwitchRemoveAllMetadata = on(w.SwitchRemoveAllMetadata(), o.SwitchRemoveAllMetadata);
    o.SwitchRemoveGPS = on(w.SwitchRemoveGPS(), o.SwitchRemoveGPS);
    o.SwitchRemoveDates = on(w.SwitchRemoveDates(), o.SwitchRemoveDates);
    o.SwitchRemoveExif = on(w.SwitchRemoveExif(), o.SwitchRemoveExif);
    o.SwitchRemoveXMP = on(w.SwitchRemoveXMP(), o.SwitchRemoveXMP);
    o.SwitchRemoveIPTC = on(w.SwitchRemoveIPTC(), o.SwitchRemoveIPTC);
    o.SwitchRemoveICCProfile = on(w.SwitchRemoveICCProfile(), o.SwitchRemoveICCProfile);
    o.SwitchRemoveMakernotes = on(w.SwitchRemoveMakernotes(), o.SwitchRemoveMakernotes);
    o.SwitchChangeDates = on(w.SwitchChangeDates(), o.SwitchChangeDates);
    o.TextFieldChangeToDate = text(w.TextFieldChangeToDate());
    o.SwitchChangeDatesWithFileDate = on(w.SwitchChangeDatesWithFileDate(), o.SwitchChangeDatesWithFileDate);
    o.SwitchChangeGPS = on(w.SwitchChangeGPS(), o.SwitchChangeGPS);
    o.TextFieldLat = text(w.TextFieldLat());
    o.TextFieldLon = text(w.TextFieldLon());
    if (w.PopupMenuLatRef())
        o.PopupMenuLatRef = w.PopupMenuLatRef()->currentText();
    if (w.PopupMenuLonRef())
        o.PopupMenuLonRef = w.PopupMenuLonRef()->currentText();
    o.RadioButtonOpenOneWindow = on(w.RadioButtonOpenOneWindow(), o.RadioButtonOpenOneWindow);
    o.RadioButtonOpenSeperateWindows = on(w.RadioButtonOpenSeperateWindows(), o.RadioButtonOpenSeperateWindows);
    // Only this half of the info pair is copied, whereas both halves of the open pair are.
    o.RadioButtonInfoOpenOneWindow = on(w.RadioButtonInfoOpenOneWindow(), o.RadioButtonInfoOpenOneWindow);
    return o;
}

} // namespace

void installBatchOptionsSource(Window1* window)
{
    // QPointer becomes null when the window is deleted, so each callback tests it before use.
    const QPointer<Window1> w(window);
    // Once the window is gone, callers get default options instead of the last ones read.
    MainWindowOptions::setSource([w] { return w ? read(*w) : MainWindowOptions{}; });
    MainWindowOptions::WindowHooks hooks;
    hooks.chooseOpenOneWindow = [w] {
        if (w && w->RadioButtonOpenOneWindow())
            w->RadioButtonOpenOneWindow()->setChecked(true);
    };
    hooks.sheetParent = [w]() -> QWidget* { return w.data(); };
    MainWindowOptions::setWindowHooks(std::move(hooks));
}
