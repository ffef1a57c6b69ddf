#pragma once

#include <QString>

// Which tag names and values may reach ExifTool: the one rule for editor rows (a refused row
// stays read-only), set files and the add-tag dialog. Every result is a reason in a few words,
// or an empty text when the name or value may go.
namespace TagNameRule {

// Why a tag cannot be written, or "" when it can: the group and the name ExifTool would get
// (TagAssignment::exifToolName) must mean exactly one tag (groupProblem, tagProblem). A name
// that stands for a whole block (XMP, EXIF, maker notes, a preview) is refused: a value written
// there replaces every tag inside. `wholeBlock` lets such a name through for a deletion that
// means the whole group (a marked group heading).
QString nameProblem(const QString& group, const QString& listedName, bool wholeBlock = false);

// The two halves of the rule. A name passes only when ExifTool reads it as exactly one tag of
// one group: words of letters, digits and "_" joined by single "-" (a tag once blanks and "/"
// are gone, as the assignment drops them; a group is written as it stands), no word "all", no
// "*" or "?", no "-" at either end; a tag may carry a language code ("Title-en-US"). Refused as
// well, with or without a language code: the pseudo tags that move, rename or link the file,
// ExifTool's shortcuts for lists of tags, the file-system tags and the names of whole blocks
// (XMP, EXIF, IPTC, maker notes, previews: BlockTags) under any group, and the File and System
// groups with or without a family number.
QString groupProblem(const QString& group);
// `wholeBlock`: the name may stand for a whole block (a marked group heading, whose deletion
// removes the group it heads).
QString tagProblem(const QString& tagName, bool wholeBlock = false);

// Why a value cannot be given to ExifTool, or "" when it can: a NUL would cut the argument there
// and the tag would be written with less than its value.
QString valueProblem(const QString& value);

// The sentence that names a refused tag and why: "\"My Tag!\" (XMP): the tag name holds \"!\"."
QString refusalText(const QString& group, const QString& listedName, const QString& problem);

} // namespace TagNameRule
