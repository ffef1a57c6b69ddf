#pragma once

// Where the two editors' row handling differs on purpose. The single-view editor edits many
// files in one window, so it keeps a row cache per file and marks which browser position a
// group heading came from; the per-file editor reads its one file once and keeps neither.
struct EditorPolicy
{
    // Rows of a file read before are served again from the window's cache.
    bool keepsRowCache = true;
    // ExifTool's group headings carry the browser position of their file in FotoNummer.
    bool headingsCarryBrowserIndex = true;
    // The first list build selects the first thumbnail once.
    bool selectsFirstThumbnailOnce = true;
    // A search copies every field of a row; otherwise the copy drops TextType and FotoNummer.
    bool searchCopiesEveryField = true;
    // Added GPS rows go right after the EXIF heading; otherwise in front of it.
    bool gpsRowsAfterExifHeading = false;
    // Added user rows look for their group from the first row; otherwise from the second, so
    // a heading added at the top is passed over.
    bool userRowsSearchFromFirstRow = false;

    static constexpr EditorPolicy singleView() { return {}; }
    static constexpr EditorPolicy perFile() { return {false, false, false, false, true, true}; }
};
