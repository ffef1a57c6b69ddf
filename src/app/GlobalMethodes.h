#pragma once

#include "app/ExifDataNodes.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class WindowEditorMulti;
class WindowInfo;

// Module-wide state that hands data from one subsystem to another. Only the main thread reads
// or writes it. File and folder items are plain absolute paths; an empty text means "none".
// The shared operations of the module are declared next to the subsystem that owns them, in
// the same namespace.
namespace GlobalMethodes {

// Every per-file editor window opened during the run; entries are never removed, so a closed
// window keeps its place (its pointer turns null once the window is gone) and indexes stay valid.
inline QList<QPointer<WindowEditorMulti>> InformationWindow;
inline qint64 SelectedInformationWindow = 0;
inline QString AppIDFolder;              // Pictures/com.brenmoor.quorvel
inline QString targetFolder;             // output folder of the file being written
inline QList<QPointer<WindowInfo>> InfoWindow;
inline QString PickedDate;               // date dialog result; empty = no date chosen
inline bool AddToAllDates = false;
inline NodeList MetaDataToBeAdded;
inline QString metadataXMLFileForAddMetadataBatch;
inline bool ShowInFinderWhenFinished = false;
inline QStringList globalfolderItem;     // documents opened from the system, waiting for the launch timer
inline QString SettargetFolder;          // the stored target folder

// Back to the state at start; for tests.
void resetModuleState();

} // namespace GlobalMethodes
