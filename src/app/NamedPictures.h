#pragma once

#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

// The application's pictures, each reached by its name. A picture is read from the resources on
// the first call that finds it and the same picture (same cacheKey) is handed to every later
// caller; a name that is missing is looked for again on the next call. A null pixmap means
// "none". Pictures are rendered at twice their size for high-resolution screens; their logical
// size is the artwork's own.
namespace NamedPictures {

QPixmap add();
QPixmap automodex1();
QPixmap change();
QPixmap copy();
QPixmap darkmodex1();
QPixmap diskette();
QPixmap edit();
QPixmap eraser();
QPixmap fileIcon();
QPixmap filter();
QPixmap info();
QPixmap lightmodex1();
QPixmap Quorvel256();
QPixmap settings();
QPixmap trash128();

// The application's picture for the window system, at the sizes title bars, task bars and window
// switchers draw. Every window hands all of them over when it is created (on X11 as a property of
// some 90 KB), so the 256-point picture itself is not among them.
QIcon windowIcon();

// The accessor behind all of the above, by lookup name ("add", "Quorvel256.png", ...).
QPixmap named(const QString& lookupName);

// A template picture drawn in the palette's text colour, keeping only its shape; the way the
// toolbars show their icons so they match a light or a dark window.
QPixmap tinted(const QPixmap& templatePicture, const QColor& colour);
QIcon templateIcon(const QPixmap& templatePicture, const QPalette& palette);
// The same for a named picture, drawn from its outline at each size a tool bar asks for, without
// the large picture `named` keeps.
QIcon templateIconNamed(const QString& lookupName, const QPalette& palette);

// Draws the picture the way the framework maps a source area onto a destination rectangle:
// the source area may be larger than the picture, which then covers only its share of dest.
void drawMapped(QPainter& painter, const QPixmap& picture, const QRectF& destination, const QRectF& source);

// For tests: read pictures from this folder (files named like the lookup names) instead of the
// resources, with empty caches; an empty root goes back to the resources.
void setRootForTesting(const QString& folder);
// How many times a picture file was read since start (or since setRootForTesting).
int readsFromStore();

} // namespace NamedPictures
