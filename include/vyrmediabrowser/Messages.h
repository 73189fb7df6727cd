#pragma once

#include <vyrmediabrowser/Types.h>

#include <KRB/Messaging.h>

/// What a panel and its content views broadcast, on the user-interface thread.
/// The class names fix the messages' identifiers, so they must not change.
namespace vyrmediabrowser {

/// On the panel's station: the chain of the tree's current container. It may come again with the same chain, as it
/// does after an expansion, an activation, a menu or a drag in the tree.
struct MediaBrowserUpdateCurrentDirectoryMessage : KRB::MessageImpl<MediaBrowserUpdateCurrentDirectoryMessage>
{
    explicit MediaBrowserUpdateCurrentDirectoryMessage(ContainerChain containers)
        : mContainers(std::move(containers))
    {}
    ContainerChain mContainers;
};

/// On the panel's station: the host showed or hid the panel.
struct MediaBrowserVisibilityChangedMessage : KRB::MessageImpl<MediaBrowserVisibilityChangedMessage>
{
    explicit MediaBrowserVisibilityChangedMessage(bool visible)
        : mVisible(visible)
    {}
    bool mVisible;
};

/// On the panel's station: the selection of a content view changed.
struct MediaSelectionChangedMessage : KRB::MessageImpl<MediaSelectionChangedMessage>
{
    explicit MediaSelectionChangedMessage(std::uint32_t selectedCount)
        : mSelectedCount(selectedCount)
    {}
    std::uint32_t mSelectedCount;
};

/// On the panel's station: the rows under a root container were read.
struct MediaBrowserDirectoryVolumeUpdatedMessage : KRB::MessageImpl<MediaBrowserDirectoryVolumeUpdatedMessage>
{
    explicit MediaBrowserDirectoryVolumeUpdatedMessage(UTF16String volumePath)
        : mVolumePath(std::move(volumePath))
    {}
    UTF16String mVolumePath;
};

/// On a content view's station, and passed on by the panel: items were checked or unchecked.
struct MediaBrowserCheckStatusChanged : KRB::MessageImpl<MediaBrowserCheckStatusChanged>
{
    explicit MediaBrowserCheckStatusChanged(bool anyChecked)
        : mAnyChecked(anyChecked)
    {}
    bool mAnyChecked;
};

/// On a content view's station: the user opened or imported something from the current container.
struct MediaBrowserNewRecentDirectoryMessage : KRB::MessageImpl<MediaBrowserNewRecentDirectoryMessage>
{};

/// On a content view's station: the user opened a folder, or a container that a provider serves.
struct MediaBrowserOpenItemCommand : KRB::MessageImpl<MediaBrowserOpenItemCommand>
{
    explicit MediaBrowserOpenItemCommand(UTF16String path)
        : mPath(std::move(path))
    {}
    UTF16String mPath;
};

/// On the thumbnail view's station: the zoom changed other than by the slider, or the cells were rebuilt.
struct MediaBrowserThumbnailSizeChanged : KRB::MessageImpl<MediaBrowserThumbnailSizeChanged>
{};

/// Posted on the thumbnail view's station: a clip's duration has become known.
struct MediaBrowserClipsDurationUpdated : KRB::MessageImpl<MediaBrowserClipsDurationUpdated>
{};

} // namespace vyrmediabrowser
