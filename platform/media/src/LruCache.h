#pragma once

#include <list>
#include <map>
#include <mutex>
#include <optional>

namespace vyrmedia {

/// Keeps the values used last, up to a number of bytes. Any thread.
template <class Key, class Value>
class LruCache
{
public:
    explicit LruCache(std::size_t budget)
        : mBudget(budget)
    {}

    std::optional<Value> Find(const Key& key)
    {
        const std::lock_guard lock(mMutex);
        const auto found = mIndex.find(key);
        if (found == mIndex.end())
            return std::nullopt;
        mEntries.splice(mEntries.begin(), mEntries, found->second);
        return found->second->mValue;
    }

    void Insert(const Key& key, Value value, std::size_t bytes)
    {
        Entries dropped; // Destroyed once the lock is free.
        const std::lock_guard lock(mMutex);
        Drop(key, dropped);
        mEntries.push_front({key, std::move(value), bytes + kBookkeepingBytes});
        mIndex.emplace(key, mEntries.begin());
        mBytes += mEntries.front().mBytes;
        while (mBytes > mBudget)
            Drop(mEntries.back().mKey, dropped);
    }

    void Erase(const Key& key)
    {
        Entries dropped;
        const std::lock_guard lock(mMutex);
        Drop(key, dropped);
    }

private:
    struct Entry
    {
        Key mKey;
        Value mValue;
        std::size_t mBytes;
    };
    using Entries = std::list<Entry>;

    // Roughly what an entry costs by itself, so that empty values are bounded too.
    static constexpr std::size_t kBookkeepingBytes = 512;

    void Drop(const Key& key, Entries& dropped)
    {
        if (const auto node = mIndex.extract(key)) {
            mBytes -= node.mapped()->mBytes;
            dropped.splice(dropped.end(), mEntries, node.mapped());
        }
    }

    const std::size_t mBudget;
    std::mutex mMutex;
    Entries mEntries; ///< The one used last comes first.
    std::map<Key, typename Entries::iterator> mIndex;
    std::size_t mBytes = 0;
};

inline constexpr std::size_t kMebibyte = std::size_t{1} << 20;

} // namespace vyrmedia
