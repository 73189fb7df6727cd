#pragma once

#include <vyrmediabrowser/ItemHandle.h>

#include <QRW/FileTypes.h>

/// Which items are shown, and what that means for the checked ones.
namespace vyrmediabrowser {

/// Whether the text is in the item's file name or display name, in any case of A to Z. An empty text matches
/// everything, and so does a folder unless folders are searched.
bool MatchesSearchString(UTF16View searchString, const PVD::ItemFields& item, bool searchDirectories);

/// Whether the item is a folder or has one of the extensions. Without extensions everything passes.
bool CheckFileTypeFilter(const QRW::ExtensionSet& extensions, const PVD::ItemFields& item);

/// Brings `target` up to date with `source`, the checked ones among the items shown (which are in key order).
/// Entries of items that are not shown stay.
void MergeCheckedLists(ItemList& target, const ItemList& source, const std::vector<ItemHandle>& shown);

} // namespace vyrmediabrowser
