#pragma once

#include <vyrmediabrowser/Types.h>

#include <KRB/Messaging.h>

/// What is announced on the content manager's station, on the user-interface thread.
namespace vyrmediabrowser {

/// The content of the open container has arrived.
struct MediaBrowserContentChanged : KRB::MessageImpl<MediaBrowserContentChanged>
{};

/// The size and the extra paths of a file are known.
struct MediaBrowserFileSizeUpdated : KRB::MessageImpl<MediaBrowserFileSizeUpdated>
{
    explicit MediaBrowserFileSizeUpdated(UTF16String path)
        : mPath(std::move(path))
    {}

    UTF16String mPath;
};

/// The duration of a file is known, or that it has none.
struct MediaBrowserClipDurationUpdated : KRB::MessageImpl<MediaBrowserClipDurationUpdated>
{
    explicit MediaBrowserClipDurationUpdated(UTF16String path)
        : mPath(std::move(path))
    {}

    UTF16String mPath;
};

/// The number of entries in a folder is known.
struct MediaBrowserSubItemsUpdated : KRB::MessageImpl<MediaBrowserSubItemsUpdated>
{
    explicit MediaBrowserSubItemsUpdated(UTF16String path)
        : mPath(std::move(path))
    {}

    UTF16String mPath;
};

} // namespace vyrmediabrowser
