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
        files << file;
    }
    // One exiftool for all of them: starting one per file would make the set-up the longest part.
    if (tagged)
        QProcess::execute(QStringLiteral("exiftool"), QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                                                  QStringLiteral("-EXIF:Artist=Bench")}
                                                          + files);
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

// The same per-file work as shellLoop, with every command sent to one `exiftool -stay_open` process
// and its "{ready}" awaited before the date is put back: the fastest a script can drive ExifTool.
// `argumentLines` holds the command's arguments one per line, as ExifTool reads them there.
inline double stayOpenLoop(const QString& folder, const QString& argumentLines, bool backups = true)
{
    const QString script = QStringLiteral(
        "coproc ET { exiftool -stay_open True -@ - 2>&1; }\n"
        "for f in \"$1\"/*.jpg; do\n"
        "  b=\"$(dirname \"$f\")/Original_$(basename \"$f\")\"\n"
        "  if [ \"$3\" = 1 ]; then cp -n --preserve=timestamps \"$f\" \"$b\"; fi\n"
        "  printf '%s\\n' -overwrite_original \"$2\" \"$f\" -execute >&\"${ET[1]}\"\n"
        "  while IFS= read -r line <&\"${ET[0]}\"; do [ \"$line\" = '{ready}' ] && break; done\n"
        "  if [ \"$3\" = 1 ]; then touch -r \"$b\" \"$f\"; fi\n"
        "done\n"
        "printf '%s\\n' -stay_open False >&\"${ET[1]}\"\n"
        "wait\n");
    QElapsedTimer timer;
    timer.start();
    QProcess::execute(QStringLiteral("bash"), {QStringLiteral("-c"), script, QStringLiteral("loop"), folder,
                                               argumentLines, backups ? QStringLiteral("1") : QStringLiteral("0")});
    return timer.elapsed() / 1000.0;
}

} // namespace ShellBaseline
