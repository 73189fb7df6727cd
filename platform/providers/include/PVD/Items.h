#pragma once

#include <KRB/Types.h>
#include <vyrcore/TypeErasedValue.h>

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <set>
#include <vector>

namespace PVD {

using KRB::UTF16String;
using KRB::UTF16View;
using vyrcore::TypeErasedValue;

/// The fields that every provider supplies.
inline const UTF16String kPathField = u"path";   ///< A text.
inline const UTF16String kNameField = u"name";   ///< A text.
inline const UTF16String kStateField = u"state"; ///< Whatever the provider wants back with the item's path.

/// The companion files, if any: a text, or a `ValueList` of texts and lists.
inline const UTF16String kExtraPathField = u"extra";

using ValueList = std::vector<TypeErasedValue>;
using FieldSet = std::set<UTF16String>;

/// The root containers. None of them is a path of the file system.
inline const UTF16String kVolumeListPath = u"pvd://volumes";
inline const UTF16String kNetworkVolumeListPath = u"pvd://network-volumes";
inline const UTF16String kFavoritesListPath = u"pvd://favorites";
inline const UTF16String kKTServerListPath = u"pvd://servers";
inline const UTF16String kCloudSyncListPath = u"pvd://cloud-sync";
inline const UTF16String kLocalCapsulesPath = u"pvd://capsules";
inline const UTF16String kNBLibrariesPath = u"pvd://libraries";

/// Whether the path is one of those above.
bool IsRootContainer(UTF16View path);

/// `kLocalCapsulesPath` as an 8-bit text.
inline constexpr std::string_view kSDKLocalCapsulesPath = "pvd://capsules";

/// What a provider found an item's path to be, which spares those who show the item a look at the disk.
enum class ItemKind { Unknown, File, Folder };

/// The fields of one item. They can't be changed, and copies share them.
class ItemFields
{
public:
    using Names = boost::shared_ptr<const std::vector<UTF16String>>;

    ItemFields() = default;
    ItemFields(std::initializer_list<std::pair<UTF16String, TypeErasedValue>> fields,
               ItemKind kind = ItemKind::Unknown);

    /// For long listings, whose items share one list of names. There is a value for each name.
    ItemFields(Names names, ValueList values, ItemKind kind);

    /// Empty when the item has no such field.
    const TypeErasedValue& Get(const UTF16String& field) const;

    /// Empty when the field holds no text. The reference is good while any copy of the fields lives.
    const UTF16String& GetText(const UTF16String& field) const;
    const UTF16String& GetPath() const { return GetText(kPathField); }
    const UTF16String& GetName() const { return GetText(kNameField); }

    /// Whether the item's path is a folder. It looks at the disk only when the provider didn't say.
    bool IsFolder() const;

private:
    struct Data;
    boost::shared_ptr<const Data> mData;
};

/// Items by their keys.
using ItemMap = std::map<UTF16String, ItemFields>;

/// The items of a reply, shared by all who keep them. Never null.
using SharedItemMap = boost::shared_ptr<const ItemMap>;

} // namespace PVD
