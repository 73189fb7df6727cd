/*
 * Tests items against the search text and the file types, and merges the checked items of the
 * current view into a longer-lived list. The tests look at one item at a time and keep no state;
 * the merge uses hashed views of the pairs to avoid comparing every pair with every other.
 */
#include "model/ContentFilters.h"

#include <KRB/Paths.h>

#include <algorithm>
#include <unordered_set>

namespace vyrmediabrowser {
namespace {

/// Refers to pairs that stay where they are while it is in use.
class PairIndex
{
public:
    explicit PairIndex(const ItemList& pairs)
        : mPairs(pairs.begin(), pairs.end())
    {}

    bool Contains(const ItemPair& pair) const { return mPairs.contains(pair); }
    /// False when an equal pair is there already.
    bool Insert(const ItemPair& pair) { return mPairs.insert(pair).second; }

private:
    using PairView = std::pair<UTF16View, UTF16View>;

    struct Hash
    {
        std::size_t operator()(const PairView& pair) const
        {
            const std::hash<UTF16View> hash;
            // The sum is the same for swapped halves; such pairs share a bucket, and equality
            // tells them apart.
            return hash(pair.first) + hash(pair.second);
        }
    };

    std::unordered_set<PairView, Hash> mPairs;
};

} // namespace

bool MatchesSearchString(UTF16View searchString, const PVD::ItemFields& item, bool searchDirectories)
{
    using vyrcore::utility::ContainsIgnoringAsciiCase;

    // Comes before the path check, so an item with an invalid path still passes an empty search.
    if (searchString.empty())
        return true;
    const UTF16String& path = item.GetPath();
    if (!KRB::PathUtils::IsValidPath(path))
        return false;
    return ContainsIgnoringAsciiCase(item.GetName(), searchString) ||
           ContainsIgnoringAsciiCase(KRB::PathUtils::GetFullFilePart(path), searchString) ||
           (!searchDirectories && item.IsFolder());
}

bool CheckFileTypeFilter(const QRW::ExtensionSet& extensions, const PVD::ItemFields& item)
{
    if (extensions.empty())
        return true;
    const UTF16String& path = item.GetPath();
    if (!KRB::PathUtils::IsValidPath(path))
        return false;

    // The set is expected to hold upper case without the dot: "clip.mov" is looked up as "MOV".
    UTF16String extension = vyrcore::utility::UpperCase(KRB::PathUtils::GetExtensionPart(path));
    if (extension.starts_with(u'.'))
        extension.erase(0, 1);
    return extensions.contains(extension) || item.IsFolder();
}

void MergeCheckedLists(ItemList& target, const ItemList& source, const std::vector<ItemHandle>& shown)
{
    // Also covers one list passed as both arguments.
    if (target == source)
        return;

    const PairIndex inSource(source);
    // With A, B and C in `target`, A and D in `source`, and A, B and D shown, B goes, C stays and
    // D is added below.
    std::erase_if(target, [&](const ItemPair& pair) {
        return !inSource.Contains(pair) && std::ranges::binary_search(shown, pair.second, {}, &ItemHandle::GetKey);
    });

    target.reserve(target.size() + source.size()); // So that the pairs don't move from under their index.
    PairIndex inTarget(target);
    for (const ItemPair& pair : source) {
        if (inTarget.Insert(pair))
            target.push_back(pair);
    }
}

} // namespace vyrmediabrowser
