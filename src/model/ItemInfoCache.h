#pragma once

#include <vyrmediabrowser/Types.h>

#include <KRB/Timecode.h>
#include <vyrcore/RecursiveMutex.h>

#include <unordered_map>

namespace vyrmediabrowser {

/// What has been measured of the items of the open container, by path. Any thread.
///
/// Background work shares this in place of the content manager, so it can finish after the manager has gone.
class ItemInfoCache
{
public:
    static constexpr std::int64_t kUnknown = -1;

    /// Each `Clear` begins another. Work names the one in which it was asked for, and what it brings to a later one
    /// is dropped: an abort may come a moment too late, and the file may have changed since.
    using Generation = std::uint64_t;

    Generation GetGeneration() const;

    /// For what is not known yet: an invalid time, `kUnknown`, `kUnknown` and nothing.
    KRB::Timecode GetItemDurationTimecode(const UTF16String& path) const;
    std::int64_t GetItemFilesSize(const UTF16String& path) const;
    std::int64_t GetFolderSubItemsCount(const UTF16String& path) const;
    std::vector<UTF16String> GetItemExtraPaths(const UTF16String& path) const;

    /// An answer without a duration, as a search that was given up leaves, doesn't replace one that is known. The
    /// content manager clears the cache each time it reads the container, so what is kept is of the files as they
    /// were then: one that has changed since, in its size or its time, is measured anew when it is read again.
    void UpdateItemDurationTimecode(Generation generation, const UTF16String& path, const KRB::Timecode& duration);
    void UpdateFolderSubItemsCount(Generation generation, const UTF16String& path, std::int64_t count);
    /// `bytes` counts the item's file and those of its extra paths.
    void UpdateExtraPaths(Generation generation, const UTF16String& path, std::int64_t bytes,
                          std::vector<UTF16String> extraPaths);

    /// `lockTag` is the qualified name of the caller.
    void Clear(const char* lockTag);

private:
    struct ContentItem
    {
        KRB::Timecode mDuration{vyrmediatypes::kTime_Invalid};
        std::int64_t mFilesSize = kUnknown;
        std::int64_t mSubItemsCount = kUnknown;
        std::vector<UTF16String> mExtraPaths;
    };

    template <class T>
    T Read(const UTF16String& path, T ContentItem::*field, const char* lockTag) const;

    mutable vyrcore::threads::RecursiveMutex mItemInfoMutex;
    std::unordered_map<UTF16String, ContentItem> mItems;
    Generation mGeneration = 0;
};

using ItemInfoCachePtr = boost::shared_ptr<ItemInfoCache>;

} // namespace vyrmediabrowser
