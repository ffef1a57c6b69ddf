#pragma once

#include "app/ExifDataNodes.h"

// The parsed rows of one file in a single-view window, so returning to the file does not run
// ExifTool again.
struct Caches
{
    qint64 FotoNummer = 0;
    NodeList Nodes;
    QString FilePath; // the file's plain path, where a window keys its cache by path
};

using CachesPtr = std::shared_ptr<Caches>;
