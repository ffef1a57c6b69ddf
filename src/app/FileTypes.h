#pragma once

#include <QString>
#include <QStringList>

// The kinds of files the application accepts. Extension lists carry their dots, separated by
// ";"; matching a file name against a type ignores letter case.
struct FileType
{
    QString name;
    QString extensions;       // ".jpg;.jpeg;..."; empty for "any file" and for folders
    QString macType;
    QString macCreator;
    QString mimeType;
    bool imported = false;
    QString typeIdentifier;
    QString conformsTo;

    QStringList extensionList() const;
    // Whether a file name (or path) ends in one of the type's extensions, letter case ignored.
    bool matches(const QString& fileName) const;
};

namespace FileTypeGroup1 {
const FileType& Images();  // "MediaFiles": the 74 media extensions
const FileType& Any();     // "special/any"
const FileType& Folder();  // "Folder"
// The filter text of the "Add Files" dialog: the three types of this group.
QString All();              // "MediaFiles;special/any;Folder"
} // namespace FileTypeGroup1

namespace FileTypeGroup2 {
const FileType& XML();
} // namespace FileTypeGroup2

namespace FileTypes {
// The types named in a filter text such as FileTypeGroup1::All(), in order.
QList<FileType> typesOfFilter(const QString& filter);
// Name filters for a file dialog ("MediaFiles (*.jpg *.JPG ...)", "All files (*)"), made from a
// filter text; folders need no name filter.
QStringList dialogNameFilters(const QString& filter);
} // namespace FileTypes
