#include <PVD/Items.h>

#include <KRB/Paths.h>
#include <vyrcore/Error.h>

#include <algorithm>

namespace PVD {

bool IsRootContainer(UTF16View path)
{
    return path == kVolumeListPath || path == kNetworkVolumeListPath || path == kFavoritesListPath ||
           path == kKTServerListPath || path == kCloudSyncListPath || path == kLocalCapsulesPath ||
           path == kNBLibrariesPath;
}

struct ItemFields::Data
{
    Names mNames;
    ValueList mValues;
    ItemKind mKind;
};

ItemFields::ItemFields(std::initializer_list<std::pair<UTF16String, TypeErasedValue>> fields, ItemKind kind)
{
    auto names = boost::make_shared<std::vector<UTF16String>>();
    ValueList values;
    for (const auto& [name, value] : fields) {
        names->push_back(name);
        values.push_back(value);
    }
    *this = ItemFields(std::move(names), std::move(values), kind);
}

ItemFields::ItemFields(Names names, ValueList values, ItemKind kind)
{
    VYR_REQUIRE(names && names->size() == values.size());
    mData = boost::make_shared<Data>(Data{std::move(names), std::move(values), kind});
}

const TypeErasedValue& ItemFields::Get(const UTF16String& field) const
{
    static const TypeErasedValue kNoValue;
    if (!mData)
        return kNoValue;
    const auto& names = *mData->mNames;
    const auto found = std::ranges::find(names, field);
    return found == names.end() ? kNoValue : mData->mValues[found - names.begin()];
}

const UTF16String& ItemFields::GetText(const UTF16String& field) const
{
    static const UTF16String kNoText;
    const auto* text = Get(field).GetIf<UTF16String>();
    return text ? *text : kNoText;
}

bool ItemFields::IsFolder() const
{
    if (mData && mData->mKind != ItemKind::Unknown)
        return mData->mKind == ItemKind::Folder;
    return KRB::PathUtils::IsDirectory(GetPath());
}

} // namespace PVD
