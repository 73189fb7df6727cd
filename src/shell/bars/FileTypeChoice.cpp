/*
 * Builds the list of file types for the filter popup and turns the user's choice into one filter.
 * The constructor fills `mLabels` for display and `mFileTypeFilters` for lookup; `Choose` changes
 * the set of checked labels, and `GetFilter` merges their descriptors. Labels are the keys
 * throughout, so callers must pass them back exactly as listed.
 */
#include "shell/bars/FileTypeChoice.h"

#include <vyrcore/Localizer.h>

namespace vyrmediabrowser {
namespace {

using vyrcore::ZString;
namespace importable = QRW::ImportableFileTypeUtils;

constexpr auto kAllSupportedFilesText = "$$$/Fluxbase/Quillwork/Utils/AllSupportedFiles=All Supported Files";
constexpr auto kAllFilesText = "$$$/Fluxbase/Quillwork/Utils/AllFiles=All Files";
constexpr auto kTracksText = "$$$/Halvoren/Handlers/MediaBrowser/QuarmSonderlyTracksFilter=Quarm Sonderly Tracks";
constexpr auto kRoughCutText = "$$$/Fluxbase/Quillwork/Utils/QuarmRoughCutFilter=Quarm Rough Cut File";

// Packs the characters into one number, the first in the highest byte: "ZOLT" gives 0x5A4F4C54.
// Four characters fill the 32 bits, and a fifth would push the first out.
constexpr std::uint32_t FileTypeCode(std::string_view characters)
{
    constexpr int kBitsPerCharacter = 8;
    std::uint32_t code = 0;
    // The cast to an unsigned byte keeps a negative `char` from setting the higher bits.
    for (const char character : characters)
        code = code << kBitsPerCharacter | static_cast<std::uint8_t>(character);
    return code;
}

const QRW::ExtensionSet kTracksExtensions{u"XML"};
const QRW::ExtensionSet kRoughCutExtensions{u"ZOLTA", u"ZOLTAX"};
const QRW::FileTypeCodeSet kRoughCutCodes{FileTypeCode("ZOLT"), FileTypeCode("ZOLX")};

QRW::FilterDescriptor DescribeAllSupported(QRW::ImportableFileType category, UTF16View additionalExtension)
{
    QRW::FilterDescriptor all{kRoughCutExtensions, kRoughCutCodes};
    importable::GetImportableFileExtensions(category, all.mExtensions);
    importable::GetImportableFileTypes(category, all.mFileTypeCodes);
    if (!additionalExtension.empty()) {
        // One leading dot is dropped and the rest put in upper case, like the extensions above:
        // ".abc" is added as "ABC".
        if (additionalExtension.starts_with(u'.'))
            additionalExtension.remove_prefix(1);
        all.mExtensions.insert(vyrcore::utility::UpperCase(additionalExtension));
    }
    return all;
}

} // namespace

FileTypeChoice::FileTypeChoice(QRW::ImportableFileType category, UTF16View additionalExtension)
{
    const bool mediaOnly = category == QRW::ImportableFileType::MediaOnly;

    Add(ZString(kAllSupportedFilesText), DescribeAllSupported(category, additionalExtension));
    AddSeparator();

    std::map<UTF16String, QRW::FilterDescriptor> sets;
    importable::GetFileExtensionSets(category, sets);
    if (!mediaOnly) {
        // The trailing space is part of the label, and so of the key.
        sets[ZString(kTracksText) + u' '] = {kTracksExtensions};
        sets[ZString(kRoughCutText) + u' '] = {kRoughCutExtensions};
    }
    for (auto& [label, descriptor] : sets) {
        // An empty label would read as a separator, and a type without extensions is not offered.
        if (!label.empty() && !descriptor.mExtensions.empty())
            Add(label, std::move(descriptor));
    }

    if (!mediaOnly) {
        AddSeparator();
        Add(ZString(kAllFilesText), {});
    }
}

void FileTypeChoice::Add(const UTF16String& label, QRW::FilterDescriptor descriptor)
{
    mLabels.push_back(label);
    mFileTypeFilters[label] = std::move(descriptor);
}

bool FileTypeChoice::IsAllFilesLabel(const UTF16String& label)
{
    return label == ZString(kAllSupportedFilesText) || label == ZString(kAllFilesText);
}

void FileTypeChoice::Choose(const UTF16String& label)
{
    // Looking at the first label is enough, as an "all" label is always alone in the set. From
    // nothing, choosing A, B, A, B gives {A}, {A, B}, {B} and then, rather than an empty set, "All
    // Supported Files".
    if (IsAllFilesLabel(label) || mCheckedFileTypes.empty() || IsAllFilesLabel(*mCheckedFileTypes.begin()))
        mCheckedFileTypes = {label};
    else if (mCheckedFileTypes.erase(label) == 0)
        mCheckedFileTypes.insert(label);
    else if (mCheckedFileTypes.empty())
        mCheckedFileTypes = {ZString(kAllSupportedFilesText)};
}

QRW::FilterDescriptor FileTypeChoice::GetFilter() const
{
    // Stays empty when nothing is chosen and also for "All Files", whose descriptor is empty.
    QRW::FilterDescriptor filter;
    for (const auto& [label, type] : mFileTypeFilters) {
        if (!mCheckedFileTypes.contains(label))
            continue;
        filter.mExtensions.insert(type.mExtensions.begin(), type.mExtensions.end());
        filter.mFileTypeCodes.insert(type.mFileTypeCodes.begin(), type.mFileTypeCodes.end());
    }
    return filter;
}

} // namespace vyrmediabrowser
