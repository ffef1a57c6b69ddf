#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

class QPainter;

// The drawing of the main window's two drop zones.
namespace ZonePainter {

// "Helvetica Neue Thin" where it is installed, else the lightest sans face there is.
QFont thinFont(int pixelSize);
QFont backdropFont(int pixelSize); // "Courier New" or a monospace stand-in

// Text colours by the appearance setting (0 light, 1 dark, 2 follow the system).
QColor targetTextColour(int appearanceMode);
QColor sourceTextColour(int appearanceMode, bool systemIsDark);

// A colour at a transparency given in percent (0 opaque, 100 invisible).
QColor withTransparency(QColor colour, int transparency);

struct TargetState
{
    int page = 0;
    int appearanceMode = 2;
    bool overAddFiles = false;
    bool overAddPhotoLibrary = false;
};
void paintTarget(QPainter& painter, QSize zone, const TargetState& state);

struct SourceState
{
    int appearanceMode = 2;
    bool systemIsDark = false;
    QString sourceFileName;  // "" while no source was dropped
    QString sourceFileData;  // the listing behind the name
};
void paintSource(QPainter& painter, QSize zone, const SourceState& state);

} // namespace ZonePainter
