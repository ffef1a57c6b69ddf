#pragma once

#include <QString>

class ShotList;

// The windows the screenshot tool takes pictures of. Each scene makes its files in `work` (a
// folder of its own) and leaves the application as it found it.
namespace Scenes {

// The settings window in light and dark, About, and the plain text information window.
void coreWindows(ShotList& shots, const QString& work);
// The update offer (as opened and wider) and the download window, from a loopback feed.
void updateWindows(ShotList& shots, const QString& work);
// The single-view information window over photos with and without a position, light and dark.
void singleViewInformation(ShotList& shots, const QString& work);
// The single-view information window over raw, HEIC, PDF and video files made here, and the
// workplace's real files further down when they are there.
void platformPictures(ShotList& shots, const QString& work);
// The single-view editor with an edit, light, and in remove mode with a mark, dark.
void singleViewEditor(ShotList& shots, const QString& work);

} // namespace Scenes
