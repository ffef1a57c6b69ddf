#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The tag lists built into the program, under ":/tag_catalogue/lists/". The caller makes sure
// its resources are in (Q_INIT_RESOURCE, which cannot stand in a namespace). A list that cannot
// be read is empty.
namespace TagListFile {

QString text(const QString& fileName);
// One name or entry a line; blank lines are none.
QStringList lines(const QString& fileName);
// The lines case-folded, for a look-up that ignores letter case.
QSet<QString> folded(const QStringList& lines);

} // namespace TagListFile
