/*
 * Creates a uniquely named directory under the system's temporary one and resolves names against
 * its root. The methods that write a file, link or pipe go through Prepare, which makes the parent
 * folders, and then return the UTF-16 path. The destructor deletes the whole tree.
 */
#include "support/TemporaryFolder.h"

#include <vyrcore/Files.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace support {

namespace fs = std::filesystem;
using vyrcore::UTF16String;

TemporaryFolder::TemporaryFolder()
    : mRoot(fs::canonical(fs::temp_directory_path()) / "mediabrowser-test-XXXXXX")
{
    // mkdtemp overwrites the six X's in place, so mRoot holds the real name from here on.
    if (!::mkdtemp(mRoot.data()))
        throw std::system_error(errno, std::generic_category(), mRoot);
}

TemporaryFolder::~TemporaryFolder()
{
    // The overload with an error code is used because a destructor must not throw.
    std::error_code ignored;
    fs::remove_all(mRoot, ignored);
}

UTF16String TemporaryFolder::Path(std::string_view name) const
{
    return vyrcore::ToUTF16(NativePath(name));
}

std::string TemporaryFolder::NativePath(std::string_view name) const
{
    return name.empty() ? mRoot : mRoot + '/' + std::string(name);
}

UTF16String TemporaryFolder::WriteFile(std::string_view name, std::string_view content) const
{
    std::ofstream file(Prepare(name), std::ios::binary);
    // Flushing here makes a failed write show up now; the stream's destructor would swallow it.
    if (!(file << content << std::flush))
        throw std::runtime_error("can't write " + NativePath(name));
    return Path(name);
}

UTF16String TemporaryFolder::WriteFileOfSize(std::string_view name, std::uint64_t size) const
{
    // Emptying the file first means that growing it yields nothing but zeros, even over older
    // content.
    WriteFile(name);
    fs::resize_file(NativePath(name), size);
    return Path(name);
}

UTF16String TemporaryFolder::MakeFolder(std::string_view name) const
{
    fs::create_directories(NativePath(name));
    return Path(name);
}

UTF16String TemporaryFolder::MakeLink(std::string_view name, std::string_view target) const
{
    // The target is stored as given: a relative one is resolved from the link's own folder, and it
    // need not exist.
    fs::create_symlink(target, Prepare(name));
    return Path(name);
}

UTF16String TemporaryFolder::MakePipe(std::string_view name) const
{
    if (::mkfifo(Prepare(name).c_str(), S_IRUSR | S_IWUSR) != 0)
        throw std::system_error(errno, std::generic_category(), NativePath(name));
    return Path(name);
}

std::string TemporaryFolder::ReadFile(std::string_view name) const
{
    if (auto bytes = vyrcore::filesupport::File(Path(name)).ReadAll())
        return *std::move(bytes);
    throw std::runtime_error("can't read " + NativePath(name));
}

bool TemporaryFolder::Holds(std::string_view name) const
{
    // The link itself is examined, not its target, so a dangling link counts as held.
    return fs::exists(fs::symlink_status(NativePath(name)));
}

void TemporaryFolder::Remove(std::string_view name) const
{
    fs::remove_all(NativePath(name));
}

std::string TemporaryFolder::Prepare(std::string_view name) const
{
    std::string path = NativePath(name);
    fs::create_directories(fs::path(path).parent_path());
    return path;
}

} // namespace support
