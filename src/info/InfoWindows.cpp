/*
 * Opens per-file information windows and gives each the running batch's read-ahead listings,
 * through one shared pointer that is null when no batch handle lives.
 */
#include "info/InfoWindows.h"

#include "app/GlobalMethodes.h"
#include "app/Settings.h"
#include "info/ListingReadAhead.h"
#include "info/WindowInfo.h"

#include <QPointer>

namespace {

// The batch's reading ahead while its handle lives; one batch runs at a time.
ListingReadAhead* batchReadAhead = nullptr;

struct BatchReadAhead
{
    explicit BatchReadAhead(const QStringList& files)
        : ahead(files, Settings::current().showMediaInfoData)
    {
        batchReadAhead = &ahead;
    }
    ~BatchReadAhead()
    {
        // A later batch may have taken the pointer over, and its reader must stay.
        if (batchReadAhead == &ahead)
            batchReadAhead = nullptr;
    }
    ListingReadAhead ahead;
};

} // namespace

namespace GlobalMethodes {

WindowInfo* OpenInfoWindow(const QString& path)
{
    // Loading can serve events that delete the window; the QPointer then returns null.
    QPointer<WindowInfo> window = new WindowInfo();
    InfoWindow.append(window);
    window->setReadAhead(batchReadAhead);
    window->InitialiseEditWindow(path);
    return window.data();
}

std::shared_ptr<void> ReadInfoWindowsAhead(const QStringList& files)
{
    return std::make_shared<BatchReadAhead>(files);
}

} // namespace GlobalMethodes
