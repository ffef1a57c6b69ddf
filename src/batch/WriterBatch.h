#pragma once

#include "rules/UserMetadataLines.h"

#include <QString>
#include <QStringList>

// What the writer calls of one batch share, from its first file to its last. The driver makes
// one when a batch starts and hands it to every writer call, so nothing one batch learned
// answers for the next; an editor's save has none and asks anew every time.
class WriterBatch
{
public:
    // The folder chosen at the batch's folder question, which answers it for the batch's later
    // files; empty until the question was asked and answered.
    QString TargetFolderForAskingFolder;
    // "No source file selected" and the set's "no tags" message are shown at the first file
    // that meets them, not at every file.
    bool noSourceShown = false;
    bool noEntriesShown = false;

    // The set at path, read at its first use in the batch (a large ExifTool listing costs real
    // time) and read again only for another path.
    const UserMetadataLines::Result& set(const QString& path);
    // What the batch as a whole must tell once at its end: the lines of the set that were
    // refused, listed once however many files the set went to.
    QStringList notices() const;

private:
    bool m_setRead = false;
    QString m_setPath;
    UserMetadataLines::Result m_set;
};
