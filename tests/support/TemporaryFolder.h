#pragma once

#include <vyrcore/Strings.h>

namespace support {

/// A new, empty folder that is removed with all it holds. Names are bytes, relative to the folder, and may have
/// sub-folders in them, which are made as needed. What makes something answers its path, and throws when it can't.
class TemporaryFolder
{
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    /// Absolute and normalised; the folder's own without a name.
    vyrcore::UTF16String Path(std::string_view name = {}) const;
    std::string NativePath(std::string_view name = {}) const;

    vyrcore::UTF16String WriteFile(std::string_view name, std::string_view content = {}) const;

    /// All zeros, which take no room on the disk.
    vyrcore::UTF16String WriteFileOfSize(std::string_view name, std::uint64_t size) const;

    vyrcore::UTF16String MakeFolder(std::string_view name) const;
    vyrcore::UTF16String MakeLink(std::string_view name, std::string_view target) const;
    vyrcore::UTF16String MakePipe(std::string_view name) const;

    /// Throws when there is no such file.
    std::string ReadFile(std::string_view name) const;
    bool Holds(std::string_view name) const;
    void Remove(std::string_view name) const;

private:
    /// The native path, with its folder made.
    std::string Prepare(std::string_view name) const;

    std::string mRoot;
};

} // namespace support
