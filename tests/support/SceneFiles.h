#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Files whose pictures are told from a file icon at a glance, for the thumbnail and picture
// tests and the screenshot tool.
namespace TestSupport {

// Mostly one colour of the hue, with an ellipse of the opposite colour in the middle.
QImage scene(QSize size, int hue);
// An A4 PDF whose page is one colour of the hue with "Letter" written on it.
void makeLetterPdf(const QString& path, int hue);
// A two-second 320x180 MP4 of one magenta (hue 320) made by the real ffmpeg, at path; empty when
// ffmpeg is missing. ffmpeg's own failure is not checked: the file is then simply not there.
QString makeColourClip(const QString& path);

} // namespace TestSupport
