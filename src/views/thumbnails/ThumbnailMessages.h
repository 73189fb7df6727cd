#pragma once

#include "views/thumbnails/MediaBrowserThumbnailCell.h"

#include <KRB/Messaging.h>

/// What the grid, its cells and the thumbnail view tell each other, on the user-interface thread.
namespace vyrmediabrowser {

/// On the icon view's message station: a plain double click on a cell's picture.
struct ThumbnailIconDoubleClicked : KRB::MessageImpl<ThumbnailIconDoubleClicked>
{
    explicit ThumbnailIconDoubleClicked(ThumbnailCellPtr cell)
        : mCell(std::move(cell))
    {}
    ThumbnailCellPtr mCell;
};

/// On the icon view's message station: a double click on the selection player.
struct OpenInSourceMonitor : KRB::MessageImpl<OpenInSourceMonitor>
{};

/// On the icon view's message station: a pinch has gone far enough for one step.
struct ThumbnailZoomIn : KRB::MessageImpl<ThumbnailZoomIn>
{};

struct ThumbnailZoomOut : KRB::MessageImpl<ThumbnailZoomOut>
{};

/// On a cell's owner station, at every paint of a cell that still waits for a frame of its clip.
struct ThumbnailRequestedForPath : KRB::MessageImpl<ThumbnailRequestedForPath>
{
    explicit ThumbnailRequestedForPath(UTF16String path)
        : mPath(std::move(path))
    {}
    UTF16String mPath;
};

} // namespace vyrmediabrowser
