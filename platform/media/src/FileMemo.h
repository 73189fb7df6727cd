#pragma once

#include "LruCache.h"

#include <vyrcore/Files.h>

#include <tuple>

namespace vyrmedia {

/// What was learnt of a file, kept for as long as the file keeps its size and its time of modification, so that it
/// is not paid for again at each look. The least recently used are forgotten beyond a number of bytes. Any thread.
template <class Value>
class FileMemo
{
public:
    explicit FileMemo(std::size_t budget)
        : mCache(budget)
    {}

    std::optional<Value> Find(const KRB::UTF16String& path, const vyrcore::filesupport::FileStatus& status)
    {
        return mCache.Find({path, status.mSize, status.mModifiedNanos});
    }

    void Remember(const KRB::UTF16String& path, const vyrcore::filesupport::FileStatus& status, Value value)
    {
        const std::size_t bytes = path.size() * sizeof(path[0]) + sizeof(Value);
        mCache.Insert({path, status.mSize, status.mModifiedNanos}, std::move(value), bytes);
    }

private:
    LruCache<std::tuple<KRB::UTF16String, std::uint64_t, std::int64_t>, Value> mCache;
};

} // namespace vyrmedia
