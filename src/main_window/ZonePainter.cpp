/*
 * Paints the two drop zones from a size and a state value, keeping nothing between calls except
 * the chosen font family. Each zone gets a translucent fill first, then its texts, so later
 * drawing lies on top. Text colour follows the appearance mode, and fainter shades are derived
 * from that one colour. Wording and button rectangles of the target zone come from DropZoneRules.
 */
#include "main_window/ZonePainter.h"

#include "main_window/DropZoneRules.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace ZonePainter {

// The family is looked up once, on the first call, and kept for the run. The first installed name
// in the list wins; if none is found, the application's default font is used. QFontDatabase needs
// a QGuiApplication to exist by then.
QFont thinFont(int pixelSize)
{
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const char* wanted : {"Helvetica Neue", "DejaVu Sans", "Noto Sans", "Liberation Sans"}) {
            if (families.contains(QLatin1String(wanted)))
                return QString::fromLatin1(wanted);
        }
        return QString();
    }();
    QFont font = family.isEmpty() ? QFont() : QFont(family);
    font.setWeight(QFont::Thin);
    font.setPixelSize(pixelSize);
    // The stand-ins run wider than Helvetica Neue; narrow them so the labels fit their buttons.
    if (family != QLatin1String("Helvetica Neue"))
        font.setStretch(86);
    return font;
}

QFont backdropFont(int pixelSize)
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(pixelSize);
    return font;
}

// Mode 1 gives white and every other mode black; unlike the source zone, the desktop's dark
// setting plays no part.
QColor targetTextColour(int appearanceMode)
{
    return appearanceMode == 1 ? QColor(0xFF, 0xFF, 0xFF) : QColor(0, 0, 0);
}

QColor sourceTextColour(int appearanceMode, bool systemIsDark)
{
    const QColor light(0xEE, 0xEE, 0xEE);
    if (appearanceMode == 1)
        return light;
    // Mode 2 follows the desktop, so it turns light only when the system is dark.
    if (appearanceMode == 2 && systemIsDark)
        return light;
    return QColor(0, 0, 0);
}

// Transparency is a percentage from 0 (opaque) to 100 (invisible): 75 gives an alpha of 0.25.
QColor withTransparency(QColor colour, int transparency)
{
    colour.setAlphaF(float((100 - transparency) / 100.0));
    return colour;
}

namespace {

// Measures with the painter's current font, so set the font first. In a zone 300 wide, a text 100
// wide with offset 52 starts at 150 - 50 + 52 = 152.
void drawCentred(QPainter& p, double zoneWidth, double baseline, const QString& text, double offset = 0)
{
    const double width = QFontMetricsF(p.font()).horizontalAdvance(text);
    p.drawText(QPointF(zoneWidth / 2 - width / 2 + offset, baseline), text);
}

void drawButton(QPainter& p, QSize zone, const QRect& rect, const QString& label, double offset,
                QColor text, bool hovered)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(rect), 10, 10);
    // Hovering doubles the fill's opacity, from 10 to 20 percent.
    p.fillPath(path, withTransparency(text, hovered ? 80 : 90));
    p.setFont(thinFont(12));
    p.setPen(withTransparency(text, 10));
    // The label is placed from the zone's centre, not from the rectangle, so moving a button means
    // changing the offset or the 116 as well.
    drawCentred(p, zone.width(), zone.height() / 2.0 + 116, label, offset);
}

} // namespace

void paintTarget(QPainter& p, QSize zone, const TargetState& state)
{
    const double W = zone.width();
    const double H = zone.height();
    p.fillRect(QRect(QPoint(0, 0), zone), withTransparency(QColor(0x66, 0x66, 0x66), 75));

    const QColor text = targetTextColour(state.appearanceMode);
    const DropZoneRules::ZoneTexts texts = DropZoneRules::targetTexts(state.page);
    p.setPen(text);
    p.setFont(thinFont(26));
    drawCentred(p, W, H / 3, texts.headline);
    p.setFont(thinFont(14));
    drawCentred(p, W, H / 2.4, texts.line);

    drawButton(p, zone, DropZoneRules::addPhotoLibraryRect(zone.width(), zone.height()),
               QStringLiteral("Add Photos Library"), 52, text, state.overAddPhotoLibrary);
    drawButton(p, zone, DropZoneRules::addFilesRect(zone.width(), zone.height()),
               QStringLiteral("Add Files"), -65, text, state.overAddFiles);
}

void paintSource(QPainter& p, QSize zone, const SourceState& state)
{
    const double W = zone.width();
    const double H = zone.height();
    p.fillRect(QRect(QPoint(0, 0), zone), withTransparency(QColor(0x22, 0x22, 0x22), 75));

    const QColor text = sourceTextColour(state.appearanceMode, state.systemIsDark);
    if (!state.sourceFileData.isEmpty()) {
        p.setFont(backdropFont(16));
        p.setPen(withTransparency(text, 92));
        QString data = state.sourceFileData;
        // Removing spaces packs each line to the left; line breaks remain for the split.
        data.remove(QLatin1Char(' '));
        const QStringList lines = data.split(QLatin1Char('\n'));
        const double step = QFontMetricsF(p.font()).lineSpacing();
        // The first baseline is 5 pixels down, so most of that line is cut off by the top edge.
        double baseline = 5;
        for (const QString& line : lines) {
            // Stops after the lines that can still show. With a height of 100 and a step of 18,
            // baseline 113 is drawn and 131 ends the loop.
            if (baseline - step > H)
                break;
            p.drawText(QPointF(0, baseline), line);
            baseline += step;
        }
    }

    // Restores the full colour, since the backdrop's pen is only 8 percent opaque.
    p.setPen(text);
    if (state.sourceFileName.isEmpty()) {
        p.setFont(thinFont(22));
        drawCentred(p, W, H / 2, QStringLiteral("Drop Source File Here"));
    } else {
        p.setFont(thinFont(12));
        drawCentred(p, W, H / 2, state.sourceFileName);
    }
}

} // namespace ZonePainter
