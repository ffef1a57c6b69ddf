#pragma once

// Where the two editors' row handling differs on purpose. The single-view editor edits many
// files in one window, so it keeps a row cache per file and marks which browser position a
// group heading came from; the per-file editor reads its one file once and keeps neither. Each
// difference is a field of its own kind, so a policy reads as what it means wherever it is made.
struct EditorPolicy
{
    // Rows of a file read before are served again from the window's cache.
    enum class RowCache { Kept, None };
    // The FotoNummer of ExifTool's group headings.
    enum class HeadingIndex { BrowserPosition, Zero };
    // Where added GPS rows go: in front of the EXIF heading, or right after it.
    enum class GpsRows { BeforeExifHeading, AfterExifHeading };
    // Where added user rows look for their group: from the second row, so a heading added at
    // the top is passed over, or from the first.
    enum class UserRowsSearch { FromSecondRow, FromFirstRow };

    RowCache rowCache = RowCache::Kept;
    HeadingIndex headingIndex = HeadingIndex::BrowserPosition;
    GpsRows gpsRows = GpsRows::BeforeExifHeading;
    UserRowsSearch userRowsSearch = UserRowsSearch::FromSecondRow;

    bool keepsRowCache() const { return rowCache == RowCache::Kept; }

    static constexpr EditorPolicy singleView() { return {}; }
    static constexpr EditorPolicy perFile()
    {
        return {.rowCache = RowCache::None,
                .headingIndex = HeadingIndex::Zero,
                .gpsRows = GpsRows::AfterExifHeading,
                .userRowsSearch = UserRowsSearch::FromFirstRow};
    }
};
