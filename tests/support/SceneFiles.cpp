/*
 * Makes a picture, a one-page PDF and a short video clip from plain colours. The picture and the
 * PDF share the same background saturation and brightness, so a given hue looks alike in both.
 */
#include "support/SceneFiles.h"

#include <QColor>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

namespace TestSupport {

QImage scene(QSize size, int hue)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(hue, 120, 230));
    QPainter painter(&image);
    // The opposite hue wraps round the colour circle: 320 gives 500, which becomes 140.
    painter.setBrush(QColor::fromHsv((hue + 180) % 360, 220, 160));
    // A quarter in and half the size centres it: at 320x180 the ellipse fills 160x90 from (80,
    // 45).
    painter.drawEllipse(QRect(QPoint(size.width() / 4, size.height() / 4), size / 2));
    return image;
}

void makeLetterPdf(const QString& path, int hue)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Declared after the writer, so it is destroyed first and the PDF is complete on return.
    QPainter painter(&writer);
    painter.fillRect(painter.viewport(), QColor::fromHsv(hue, 120, 230));
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 40));
    painter.drawText(painter.viewport(), Qt::AlignCenter, QStringLiteral("Letter"));
}

QString makeColourClip(const QString& path)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return {};
    // Blocks until ffmpeg ends; "-y" overwrites an existing file without asking.
    QProcess::execute(ffmpeg, {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                               QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                               QStringLiteral("color=c=0xC03090:s=320x180:d=2:r=10"), QStringLiteral("-c:v"),
                               QStringLiteral("mpeg4"), QStringLiteral("-q:v"), QStringLiteral("2"),
                               QStringLiteral("-y"), path});
    return path;
}

} // namespace TestSupport
