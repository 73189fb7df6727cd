#pragma once

#include <vyrmediabrowser/Types.h>

#include <QRW/FileTypes.h>

namespace vyrmediabrowser {

/// The file types that the user can filter by, and those that are chosen.
///
/// "All Supported Files" and "All Files" are each chosen alone. The other types combine: choosing one adds it,
/// and choosing it again takes it out.
class FileTypeChoice
{
public:
    /// Nothing is chosen at first.
    FileTypeChoice(QRW::ImportableFileType category, UTF16View additionalExtension);

    /// In the order of the popup, "All Supported Files" first. An empty label is a separator.
    const std::vector<UTF16String>& GetLabels() const { return mLabels; }
    static bool IsAllFilesLabel(const UTF16String& label);

    void Choose(const UTF16String& label);
    const std::set<UTF16String>& GetChosen() const { return mCheckedFileTypes; }

    /// The union of the chosen types.
    QRW::FilterDescriptor GetFilter() const;

private:
    void Add(const UTF16String& label, QRW::FilterDescriptor descriptor);
    void AddSeparator() { mLabels.emplace_back(); }

    std::vector<UTF16String> mLabels;
    std::map<UTF16String, QRW::FilterDescriptor> mFileTypeFilters;
    std::set<UTF16String> mCheckedFileTypes;
};

} // namespace vyrmediabrowser
