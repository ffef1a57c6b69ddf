#include "FuzzText.h"

#include "rules/tag_catalogue/TagCatalogue.h"
#include "user_sets/TagChoices.h"
#include "user_sets/UserMetadataFile.h"
#include "rules/UserMetadataLines.h"
#include "user_sets/UserMetadataRows.h"

#include <QStringList>

// A set as the user-metadata window holds it, saved and loaded again: whatever "Save Metadata"
// accepts, loading gives back exactly, row for row, and saving what was loaded writes the same
// file. Each line of the input is one row, "group<TAB>tag<TAB>value": a group of one digit is the
// add-tag dialog's group of that number, any other the group of a line loaded from a set file.
namespace {

ExifDataNodesPtr rowOf(const QString& line)
{
    const QStringList parts = line.split(QLatin1Char('\t'));
    const QString group = parts.value(0);
    const QString tag = parts.value(1);
    const QString value = parts.mid(2).join(QLatin1Char('\t'));
    ExifDataNodesPtr row = makeNode();
    if (group.size() == 1 && group.at(0).isDigit()) {
        const QList<TagChoices::Group>& offered = TagChoices::offeredGroups();
        row->Group = offered.at(group.at(0).digitValue() % offered.size()).group;
        row->Data = tag;
        row->Value = value;
        return row;
    }
    // What loading such a line gives, as the window then holds it.
    const UserMetadataLines::Result read = UserMetadataLines::read(
        UserMetadataFile::header + QStringLiteral("\n<") + group + QLatin1Char(':') + tag + QLatin1Char('>') + value
        + QStringLiteral("</") + group + QLatin1Char(':') + tag + QStringLiteral(">\n"));
    if (read.entries.size() != 1)
        return {};
    row->Group = read.entries.first().group;
    row->Data = read.entries.first().tagName;
    row->Value = read.entries.first().value;
    return row;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList lines = fuzzText(data, size).split(QLatin1Char('\n'));
    NodeList rows;
    for (qsizetype i = 0; i < lines.size() && i < 64; ++i) {
        if (ExifDataNodesPtr row = rowOf(lines.at(i)))
            UserMetadataRows::insertTagRow(rows, row);
    }
    UserMetadataRows::addADDLine(rows);
    // What "Save Metadata" refuses is not written at all.
    if (!UserMetadataFile::problems(rows).isEmpty())
        return 0;

    const QByteArray saved = UserMetadataFile::text(rows);
    const UserMetadataFile::LoadResult loaded =
        UserMetadataFile::rowsFromText(QString::fromUtf8(saved), TagCatalogue::shared());
    FUZZ_REQUIRE(loaded.headerFound);
    FUZZ_REQUIRE(loaded.rejections.isEmpty());
    const NodeList before = UserMetadataRows::tagRows(rows);
    const NodeList after = UserMetadataRows::tagRows(loaded.rows);
    FUZZ_REQUIRE(after.size() == before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        FUZZ_REQUIRE(after.at(i)->Group == before.at(i)->Group);
        FUZZ_REQUIRE(after.at(i)->Data == before.at(i)->Data);
        FUZZ_REQUIRE(after.at(i)->Value == before.at(i)->Value);
    }
    FUZZ_REQUIRE(UserMetadataFile::text(loaded.rows) == saved);
    return 0;
}
