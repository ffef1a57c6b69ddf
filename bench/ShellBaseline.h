#pragma once

// What the batch benchmarks measure against: the same per-file work done by a careful shell
// script (keep a backup, run the same exiftool command, put the date back), on files made the
// same way for both sides.

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace ShellBaseline {

constexpr int kFiles = 200;

// Small JPEGs; tagged ones carry an Artist so a removal has something to remove.
inline QStringList makeFiles(const QString& folder, Qt::GlobalColor colour, bool tagged)
{
    QDir().mkpath(folder);
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    QStringList files;
    for (int i = 0; i < kFiles; ++i) {
        const QString file = QDir(folder).filePath(QStringLiteral("photo %1.jpg").arg(i));
        image.save(file);
        if (tagged)
            QProcess::execute(QStringLiteral("exiftool"), {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                                           QStringLiteral("-EXIF:Artist=Bench"), file});
        files << file;
    }
    return files;
}

// Seconds the loop takes over every JPEG in the folder.
inline double shellLoop(const QString& folder, const QString& exiftoolArguments)
{
    const QString script = QStringLiteral(
                               "for f in \"$1\"/*.jpg; do b=\"$(dirname \"$f\")/Original_$(basename \"$f\")\"; "
                               "cp -n --preserve=timestamps \"$f\" \"$b\"; exiftool -overwrite_original %1 -- \"$f\" "
                               ">/dev/null 2>&1; touch -r \"$b\" \"$f\"; done")
                               .arg(exiftoolArguments);
    QElapsedTimer timer;
    timer.start();
    QProcess::execute(QStringLiteral("bash"), {QStringLiteral("-c"), script, QStringLiteral("loop"), folder});
    return timer.elapsed() / 1000.0;
}

} // namespace ShellBaseline
