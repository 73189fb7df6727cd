/*
 * Turns files and folders into item fields for the columns that were asked for. The factory fixes
 * the list of names once, and each call of Make supplies the values in the same order, so the two
 * must change together. States, times and type texts repeat a lot and come from caches in the
 * factory. Nothing here locks those caches, so a factory must not be used by two threads at once.
 */
#include <PVD/FileItems.h>

#include "FileCategory.h"

#include <KRB/Paths.h>
#include <vyrcore/Localizer.h>
#include <vyrcore/Time.h>

namespace PVD {
namespace {

using vyrcore::ZString;
using vyrcore::filesupport::FileKind;

/// `extension` has its dot, or is empty.
UTF16String DescribeType(FileCategory category, UTF16View extension)
{
    // Position 1 would lie outside an empty extension, hence the 0; .mov becomes MOV.
    const UTF16String format = vyrcore::utility::UpperCase(extension.substr(extension.empty() ? 0 : 1));
    switch (category) {
    case FileCategory::Folder:
        return ZString("$$$/PVD/Type/Folder=Folder");
    case FileCategory::Drive:
        return ZString("$$$/PVD/Type/Drive=Drive");
    case FileCategory::NetworkDrive:
        return ZString("$$$/PVD/Type/NetworkDrive=Network Drive");
    case FileCategory::Video:
        return ZString("$$$/PVD/Type/Video=@0 Video", {format});
    case FileCategory::Audio:
        return ZString("$$$/PVD/Type/Audio=@0 Audio", {format});
    case FileCategory::Still:
        return ZString("$$$/PVD/Type/Still=@0 Image", {format});
    case FileCategory::Project:
        return ZString("$$$/PVD/Type/Project=@0 Project", {format});
    case FileCategory::Other:
        break;
    }
    return format.empty() ? ZString("$$$/PVD/Type/File=File") : ZString("$$$/PVD/Type/OtherFile=@0 File", {format});
}

TypeErasedValue MakePathList(const std::vector<UTF16String>& paths)
{
    return paths.empty() ? TypeErasedValue() : TypeErasedValue(ValueList(paths.begin(), paths.end()));
}

} // namespace

std::vector<Column> GetFileColumns()
{
    return {
        {kNameField, u"$$$/PVD/Column/Name=Name"},
        {kSizeField, u"$$$/PVD/Column/Size=Size"},
        {kModifiedField, u"$$$/PVD/Column/Modified=Modified"},
        {kTypeField, u"$$$/PVD/Column/Type=Type"},
        {.mField = kPathField, .mLabelKey = u"$$$/PVD/Column/Path=Path", .mIsDefault = false},
    };
}

FileItemFactory::FileItemFactory(const FieldSet& fields)
    : mWantsSize(fields.contains(kSizeField))
    , mWantsModified(fields.contains(kModifiedField))
    , mWantsType(fields.contains(kTypeField))
    , mWantsCompanions(fields.contains(kExtraPathField))
{
    // In the order in which Make supplies the values.
    std::vector<UTF16String> names = {kPathField, kNameField, kStateField};
    // The order is fixed here, not by the request: asking for type and size gives path, name,
    // state, size, type.
    for (const UTF16String& field : {kSizeField, kModifiedField, kTypeField, kExtraPathField}) {
        if (fields.contains(field))
            names.push_back(field);
    }
    // The items share this one list through the pointer instead of each holding its own names.
    mNames = boost::make_shared<std::vector<UTF16String>>(std::move(names));
}

ItemFields FileItemFactory::Make(UTF16String path, UTF16String name, FileState state,
                                 const vyrcore::filesupport::FileStatus& status,
                                 const std::vector<UTF16String>& companions)
{
    // Has to come before the path is moved into the values below, as the extension is taken from
    // it.
    TypeErasedValue type = mWantsType ? GetTypeValue(state, path) : TypeErasedValue();

    ValueList values;
    values.reserve(mNames->size());
    values.emplace_back(std::move(path));
    values.emplace_back(std::move(name));
    values.push_back(GetStateValue(state));
    if (mWantsSize) {
        // Without a size an empty value still goes in; leaving it out would shift the later values
        // under the wrong names.
        const bool hasSize = status.mKind == FileKind::Regular;
        values.push_back(hasSize ? TypeErasedValue(Provider::ByteSize_t{status.mSize}) : TypeErasedValue());
    }
    if (mWantsModified) {
        const bool hasTime = status.mKind != FileKind::Missing;
        values.push_back(hasTime ? GetModifiedValue(status.mModifiedNanos) : TypeErasedValue());
    }
    if (mWantsType)
        values.push_back(std::move(type));
    if (mWantsCompanions)
        values.push_back(MakePathList(companions));
    // Drives and network drives count as folders here.
    return ItemFields(mNames, std::move(values), state == FileState::File ? ItemKind::File : ItemKind::Folder);
}

const TypeErasedValue& FileItemFactory::GetStateValue(FileState state)
{
    return mStates.try_emplace(state, state).first->second;
}

// Keeps only the latest text, so files in a row that were modified within the same second are
// formatted once. The reference holds that text only until the next call, so Make copies it into
// the values at once.
const TypeErasedValue& FileItemFactory::GetModifiedValue(std::int64_t nanos)
{
    // Rounds down: 1,000,000,000 and 1,999,999,999 ns both fall in second 1, and a time before the
    // epoch such as -1 ns falls in second -1, not 0.
    const std::int64_t second = std::chrono::floor<std::chrono::seconds>(std::chrono::nanoseconds(nanos)).count();
    if (mLastTime.empty() || second != mLastSecond) {
        mLastSecond = second;
        mLastTime = TypeErasedValue(vyrcore::utility::GetDisplayStringOfDate(nanos));
    }
    return mLastTime;
}

const TypeErasedValue& FileItemFactory::GetTypeValue(FileState state, const UTF16String& path)
{
    const UTF16String extension = state == FileState::File ? KRB::PathUtils::GetExtensionPart(path) : UTF16String();
    // The state is part of the key because a folder and a file without an extension both have an
    // empty one. A new key starts with an empty value, which is filled just below.
    TypeErasedValue& value = mTypesByExtension[{state, extension}];
    if (value.empty())
        value = TypeErasedValue(DescribeType(GetFileCategory(state, path), extension));
    return value;
}

} // namespace PVD
