// Every call that this floor makes to the operating system.

#include "RegularFile.h"

#include <KRB/Paths.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vyrmedia {

RegularFile::RegularFile(vyrcore::UTF16View path)
    : mPath(path)
{
    using namespace vyrcore::filesupport;

    // Merely opening a device can set it going, so look first.
    if (!KRB::PathUtils::IsValidPath(path))
        return;
    const FileStatus status = File(vyrcore::UTF16String(path)).GetStatus();
    if (status.mKind != FileKind::Regular)
        return;

    // The name may have passed to something else since; a pipe must not make this wait for a writer.
    mDescriptor = ::open(vyrcore::ToUTF8(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat opened = {};
    if (mDescriptor >= 0 && ::fstat(mDescriptor, &opened) == 0 && S_ISREG(opened.st_mode))
        mStatus = status;
}

RegularFile::~RegularFile()
{
    if (mDescriptor >= 0)
        ::close(mDescriptor);
}

std::size_t RegularFile::ReadAt(std::int64_t offset, std::span<std::uint8_t> bytes) const
{
    ssize_t count = 0;
    do {
        count = ::pread(mDescriptor, bytes.data(), bytes.size(), offset);
    } while (count < 0 && errno == EINTR);
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

std::uint8_t* MapZeros(std::size_t size)
{
    void* bytes = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return bytes == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(bytes);
}

void UnmapZeros(std::uint8_t* bytes, std::size_t size)
{
    ::munmap(bytes, size);
}

} // namespace vyrmedia
