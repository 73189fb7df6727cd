#pragma once

#include "LruCache.h"

#include <KRB/Types.h>
#include <vyrcore/Files.h>

#include <compare>

namespace vyrmedia {

/// What was learnt of a file, for as long as the file keeps its size and modification time: a file that changes is
/// a new key, and what was learnt of it before ages out unused. Keeps those used last, up to a number of bytes. Any
/// thread.
template <class Value>
class FileMemo
{
public:
    explicit FileMemo(std::size_t budget)
        : mMemo(budget)
    {}

    std::optional<Value> Find(const KRB::UTF16String& path, const vyrcore::filesupport::FileStatus& status)
    {
        return mMemo.Find(KeyOf(path, status));
    }

    /// `bytes` is what the value holds beyond itself.
    void Remember(const KRB::UTF16String& path, const vyrcore::filesupport::FileStatus& status, Value value,
                  std::size_t bytes = 0)
    {
        mMemo.Insert(KeyOf(path, status), std::move(value),
                     sizeof(Value) + bytes + path.size() * sizeof(KRB::UTF16String::value_type));
    }

private:
    struct Key
    {
        KRB::UTF16String mPath;
        std::uint64_t mSize = 0;
        std::int64_t mModifiedNanos = 0;

        friend auto operator<=>(const Key&, const Key&) = default;
    };

    static Key KeyOf(const KRB::UTF16String& path, const vyrcore::filesupport::FileStatus& status)
    {
        return {path, status.mSize, status.mModifiedNanos};
    }

    LruCache<Key, Value> mMemo;
};

} // namespace vyrmedia
