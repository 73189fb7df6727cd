#pragma once

#include <vyrcore/Files.h>

#include <span>

namespace vyrmedia {

/// A regular local file, open for reading. Opening a pipe or a device fails at once.
class RegularFile
{
public:
    explicit RegularFile(vyrcore::UTF16View path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return mStatus.mKind == vyrcore::filesupport::FileKind::Regular; }
    const vyrcore::filesupport::FileStatus& GetStatus() const { return mStatus; }
    const vyrcore::UTF16String& GetPath() const { return mPath; }

    /// How many bytes were read: none at the end, or after an error.
    std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> bytes) const;

private:
    vyrcore::UTF16String mPath;
    int mDescriptor = -1;
    vyrcore::filesupport::FileStatus mStatus;
};

/// Zeros that cost no memory until they are written, for bytes of which only some parts are filled. Null on failure.
std::uint8_t* MapZeros(std::size_t size);
void UnmapZeros(std::uint8_t* bytes, std::size_t size);

} // namespace vyrmedia
