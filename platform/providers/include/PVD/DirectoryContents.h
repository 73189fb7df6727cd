#pragma once

#include <PVD/Items.h>
#include <vyrcore/Files.h>

#include <optional>

namespace PVD {

/// A folder as the providers look at it to decide whether they can show it. It is listed when the first of them
/// asks, and only once. One thread at a time.
class DirectoryContents
{
public:
    explicit DirectoryContents(UTF16String path);

    /// In no particular order, and without their status. Empty when the path is not a folder that can be read.
    const std::vector<vyrcore::filesupport::DirEntry>& GetEntries() const;

    /// Looks for that one name, so it costs the same however large the folder is.
    bool HasFolder(UTF16View name) const;

private:
    UTF16String mPath;
    mutable std::optional<std::vector<vyrcore::filesupport::DirEntry>> mEntries;
};

} // namespace PVD
