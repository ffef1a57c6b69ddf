#pragma once

#include <QString>
#include <QStringList>

// Reads what a writing ExifTool run printed. A write failed when ExifTool exits non-zero,
// prints an "Error:" line, or counts files that "weren't updated due to errors". "unchanged"
// (nothing there to remove) and "copied" are not failures by themselves: a write that sets
// tags asks for requiringChange(). Warnings are kept for the report.
struct ExifToolOutcome
{
    bool failed = false;
    QString message;      // why it failed, in ExifTool's words where it gave any
    QStringList warnings; // "Warning: ..." lines, as printed
    QStringList errors;   // "Error: ..." lines, as printed
    bool nothingToDo = false; // ExifTool said "Nothing to do."
    // ExifTool counted the file "unchanged" (in place) or "copied" (to a new name, as it was),
    // and no file "updated" or "created": the file holds what it held before.
    bool changedNothing = false;

    // A write that must be all or nothing (an editor's save) also fails when ExifTool had
    // nothing to do or warned about anything not marked "[minor]": ExifTool then writes the
    // other tags and leaves out the one it warned about, exiting 0.
    ExifToolOutcome strictly() const;
    // A write that sets tags and changed nothing failed: ExifTool leaves out, without a word,
    // the tags this kind of file cannot hold (EXIF GPS in an MP4, QuickTime tags in a JPEG).
    // The message names the tags the arguments sent; `file` gives the kind of file.
    ExifToolOutcome requiringChange(const QStringList& arguments, const QString& file) const;
    // The messages say what is known and no more: ExifTool gave no reason, so none is named.
    // "Nothing was written: ExifTool left this <suffix> file as it was, without an error or a
    // warning, though it was sent <tags>."
    static QString changedNothingMessage(const QStringList& tags, const QString& file);
    // "Nothing was written: ExifTool left <tags> out of this <suffix> file, without an error or
    // a warning." For the tags a read-back of the written file did not find.
    static QString leftOutMessage(const QStringList& tags, const QString& file);
    // The tags an ExifTool command line assigns, deletes or copies ("EXIF:GPSLatitude",
    // "exif:all"), in order, each once; options and file paths are left out.
    static QStringList sentTags(const QStringList& arguments);
    // The tags the command line gives a value ("-XMP-dc:Subject=a, b" gives "XMP-dc:Subject"),
    // each once, in order. Deletions ("-EXIF:Artist="), removals from a list ("-=") and copies
    // are left out: what they ask for is an absence or another file's value. So is a tag that a
    // later argument deletes by the same name: its absence is the command's last word.
    static QStringList setTags(const QStringList& arguments);
    // ExifTool's error and warning lines, errors first, for the user to see what to correct.
    QStringList reportLines() const;
    // The warnings ExifTool marks "[minor]".
    QStringList minorWarnings() const;

    // What a run that ended by itself printed, and its exit code (-1 when it did not exit).
    static ExifToolOutcome classify(int exitCode, const QString& standardOutput, const QString& standardError);
};
