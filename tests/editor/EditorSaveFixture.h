#pragma once

// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "writers/WriterFixture.h"

#include "editor/EditorTestRows.h"
#include "editor/EditorReading.h"
#include "editor/EditorRows.h"
#include "editor/EditorSave.h"
#include "rules/tag_catalogue/TagCatalogue.h"
#include "info/ListingReader.h"

// An editor's save on files made at test time: the rows as the editor reads them (real
// listing, catalogue marks), the save through the shared writer, the file read back with
// exiftool.
class EditorSaveTest : public WriterTest
{
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        WriterHooks::current().chooseFolderWithPrompt = [this](const QString& start, const QString& prompt) {
            prompts.append(prompt);
            askedFrom.append(start);
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
        settings.SwitchOptionsAllwaysBackup = false;
    }

    // The rows the editor shows for a file, loaded into `rows` (or another editor's).
    void load(const QString& file) { load(file, rows); }
    static void load(const QString& file, EditorRows& rows)
    {
        EditorReading::Result reading = EditorReading::read(file, false, 0, rows.policy());
        rows.setPath(file);
        rows.takeRows(reading.nodes, reading.gps);
        rows.storeInCache(file);
    }

    ExifDataNodesPtr row(const QString& group, const QString& name) const { return row(group, name, rows); }
    static ExifDataNodesPtr row(const QString& group, const QString& name, const EditorRows& rows)
    {
        for (const ExifDataNodesPtr& r : rows.Nodes) {
            if (!r->isTitle && r->Group == group && r->Data == name)
                return r;
        }
        return {};
    }

    EditorSave::Result save(const QString& file) { return save(file, rows); }
    static EditorSave::Result save(const QString& file, EditorRows& rows)
    {
        const EditorSave::Result result = EditorSave::write(rows.Nodes, file);
        EditorSave::bringInLine(rows, result);
        // The rows are of the written file now, the file itself or its copy, as in a window.
        EditorSave::settleCache(rows, result, result.saved() ? result.writtenFile : file);
        EditorSave::report(result);
        return result;
    }

    // A row of the user-metadata window, as the editor's Add hands it over.
    static ExifDataNodesPtr entry(const char* group, const char* name, const char* value)
    {
        return EditorTestRows::added(QString::fromUtf8(group), QString::fromUtf8(name), QString::fromUtf8(value));
    }

    EditorRows rows;
    QStringList prompts;
};
