/*
 * Looks items up in a shared, constant map, by its own key or through a path index built on
 * demand. A handle that is found receives the shared map along with its entry.
 */
#include "model/ContentTable.h"

namespace vyrmediabrowser {

// An empty map instead of null, since the lookups dereference it unchecked.
ContentTable::ContentTable()
    : ContentTable(boost::make_shared<const PVD::ItemMap>())
{}

ContentTable::ContentTable(PVD::SharedItemMap items)
    : mItems(std::move(items))
{}

ItemHandle ContentTable::FindByKey(const UTF16String& key) const
{
    const auto entry = mItems->find(key);
    return entry != mItems->end() ? ItemHandle(mItems, *entry) : ItemHandle();
}

ItemHandle ContentTable::FindByPath(UTF16View path) const
{
    const PathIndex& index = GetPathIndex();
    const auto found = index.find(path);
    return found != index.end() ? ItemHandle(mItems, *found->second) : ItemHandle();
}

const ContentTable::PathIndex& ContentTable::GetPathIndex() const
{
    if (!mPathIndex) {
        PathIndex& index = mPathIndex.emplace(mItems->size());
        for (const auto& entry : *mItems) {
            // Items without a text path are left out and can be found by key alone.
            if (const auto* path = entry.second.Get(PVD::kPathField).GetIf<UTF16String>())
                index[*path] = &entry;
        }
    }
    return *mPathIndex;
}

} // namespace vyrmediabrowser
