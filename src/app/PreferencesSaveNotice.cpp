/*
 * Runs every save through Save_Prefs and judges the outcome by the failure text, because that
 * function returns true either way. An attempt counter and a told flag, shared by all callers,
 * decide whether a failure is shown.
 */
#include "app/PreferencesSaveNotice.h"

#include "app/Preferences.h"
#include "app/ProgramMessageBox.h"

#include <QTimer>

namespace PreferencesSaveNotice {

namespace {

int attemptDepth = 0;
bool toldInAttempt = false;

} // namespace

Attempt::Attempt()
{
    // Only the outermost attempt clears the flag; a nested one must not make a failure already
    // told count as new.
    if (attemptDepth++ == 0)
        toldInAttempt = false;
}

Attempt::~Attempt()
{
    --attemptDepth;
}

bool save(Moment moment, QWidget* parent)
{
    QString failure;
    GlobalMethodes::Save_Prefs(&failure);
    if (failure.isEmpty())
        return true;
    if (attemptDepth > 0 && toldInAttempt)
        return false;
    // Set before the message is shown, because the box runs its own event loop and a save made
    // meanwhile must find it set.
    if (attemptDepth > 0)
        toldInAttempt = true;
    if (showMessage)
        showMessage(moment, parent, failure);
    else
        showBox(parent, failure, moment == Moment::Quit ? QuitMessageMs : 0);
    return false;
}

void showBox(QWidget* parent, const QString& text, int closeAfterMs)
{
    ProgramMessageBox box(text, parent);
    box.setObjectName(QStringLiteral("PreferencesNotSaved"));
    // The box is the timer's context object, so closing it earlier also drops the pending call on
    // this stack object.
    if (closeAfterMs > 0)
        QTimer::singleShot(closeAfterMs, &box, &QMessageBox::accept);
    box.exec();
}

} // namespace PreferencesSaveNotice
