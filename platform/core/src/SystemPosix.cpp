// Every call that this floor makes to the operating system.

#include "System.h"

#include <vyrcore/Files.h>
#include <vyrcore/Memory.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <limits>
#include <memory>
#include <thread>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vyrcore::system {
namespace {

locale_t GetUnicodeLocale()
{
    static const locale_t sLocale = [] {
        const locale_t unicode = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
        return unicode ? unicode : ::newlocale(LC_CTYPE_MASK, "C", nullptr);
    }();
    return sLocale;
}

} // namespace

char16_t ToUpper(char16_t unit)
{
    return static_cast<char16_t>(::towupper_l(unit, GetUnicodeLocale()));
}

char16_t ToLower(char16_t unit)
{
    return static_cast<char16_t>(::towlower_l(unit, GetUnicodeLocale()));
}

std::optional<std::tm> ToLocalTime(std::int64_t secondsSince1970)
{
    const std::time_t time = secondsSince1970;
    std::tm local{};
    return ::localtime_r(&time, &local) ? std::optional(local) : std::nullopt;
}

void MarkThreadAsWorker()
{
    const sched_param noPriority{};
    ::pthread_setschedparam(::pthread_self(), SCHED_BATCH, &noPriority);
}

} // namespace vyrcore::system

namespace vyrcore {

void KeepFreedMemoryAtHand()
{
    // A plane of a 4K picture, and all that one thread needs to decode such a picture.
    constexpr int kLargestBlockFromHeap = 16 << 20;
    constexpr int kMostKeptPerHeap = 32 << 20;
    constexpr int kHeapCount = 4;

    ::mallopt(M_MMAP_THRESHOLD, kLargestBlockFromHeap);
    ::mallopt(M_TRIM_THRESHOLD, kMostKeptPerHeap);
    // Each heap keeps that much, and holes of its own. By default every worker has a heap, so their number grew with
    // the cores; a few heaps serve a pool of decoders just as fast.
    ::mallopt(M_ARENA_MAX, kHeapCount);
}

void ReturnFreedMemory()
{
    ::malloc_trim(0);
}

} // namespace vyrcore

namespace vyrcore::filesupport {
namespace {

constexpr std::size_t kBufferSize = 16384;

class Descriptor
{
public:
    explicit Descriptor(int number)
        : mNumber(number)
    {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (IsOpen())
            ::close(mNumber);
    }

    bool IsOpen() const { return mNumber >= 0; }
    int Get() const { return mNumber; }

private:
    int mNumber;
};

std::error_code LastError()
{
    return {errno, std::generic_category()};
}

// The system would cut a path at a null character and so find another file. The empty path finds none.
std::string ToNativePath(UTF16View path)
{
    return path.find(u'\0') == path.npos ? ToUTF8(path) : std::string();
}

FileKind KindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return FileKind::Regular;
    return S_ISDIR(mode) ? FileKind::Directory : FileKind::Other;
}

FileStatus ToFileStatus(const struct stat& status)
{
    constexpr std::int64_t kNanosPerSecond = std::nano::den;
    constexpr std::int64_t kLatestSecond = std::numeric_limits<std::int64_t>::max() / kNanosPerSecond - 1;
    const auto seconds = std::clamp<std::int64_t>(status.st_mtim.tv_sec, -kLatestSecond, kLatestSecond);
    return {.mKind = KindOfMode(status.st_mode),
            .mSize = S_ISREG(status.st_mode) ? static_cast<std::uint64_t>(status.st_size) : 0,
            .mModifiedNanos = seconds * kNanosPerSecond + status.st_mtim.tv_nsec};
}

DirEntry DescribeEntry(int folder, const dirent& raw, EntryDetail detail)
{
    struct stat status = {};
    mode_t mode = DTTOIF(raw.d_type);
    if (raw.d_type == DT_UNKNOWN && ::fstatat(folder, raw.d_name, &status, AT_SYMLINK_NOFOLLOW) == 0)
        mode = status.st_mode;

    DirEntry entry{.mName = ToUTF16(raw.d_name), .mIsLink = S_ISLNK(mode)};
    if (!entry.mIsLink)
        entry.mKind = KindOfMode(mode);
    if ((entry.mIsLink || detail == EntryDetail::Status) && ::fstatat(folder, raw.d_name, &status, 0) == 0) {
        entry.mKind = KindOfMode(status.st_mode);
        if (detail == EntryDetail::Status)
            entry.mStatus = ToFileStatus(status);
    }
    return entry;
}

std::error_code WriteAndFlush(const Descriptor& file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(file.Get(), bytes.data(), bytes.size());
        if (written >= 0)
            bytes.remove_prefix(static_cast<std::size_t>(written));
        else if (errno != EINTR)
            return LastError();
    }
    return ::fsync(file.Get()) == 0 ? std::error_code() : LastError();
}

enum class Refusal { NotAFile = 1, LinkedToAnotherFile };

std::error_code MakeRefusal(Refusal refusal)
{
    class RefusalCategory final : public std::error_category
    {
    public:
        const char* name() const noexcept override { return "replacing a file"; }
        std::string message(int code) const override
        {
            return Refusal{code} == Refusal::NotAFile
                       ? "not a regular file, so it is left as it is"
                       : "a link leads to a file that holds something else, so it is left as it is";
        }
        std::error_condition default_error_condition(int) const noexcept override
        {
            return std::errc::operation_not_permitted;
        }
    };
    static const RefusalCategory sRefusals;
    return {static_cast<int>(refusal), sRefusals};
}

/// Only a regular file is replaced. In place of a device, a pipe or a socket there would be a file of settings,
/// and whatever used that thing would find it gone.
std::error_code RefuseToReplace(const struct stat& existing, bool isNew)
{
    if (isNew || S_ISREG(existing.st_mode))
        return {};
    if (S_ISDIR(existing.st_mode))
        return std::make_error_code(std::errc::is_a_directory);
    return MakeRefusal(Refusal::NotAFile);
}

/// Follows a chain of links to the first path that is not one, and tells what is there: `isNew` when nothing is.
std::error_code FollowLinks(std::filesystem::path& path, struct stat& status, bool& isNew)
{
    // As many as the system itself follows in one path name; a chain that is longer is taken for a loop.
    constexpr int kMostLinkHops = 40;
    for (int hop = 0; hop <= kMostLinkHops; ++hop) {
        if (::lstat(path.c_str(), &status) != 0) {
            isNew = errno == ENOENT;
            return isNew ? std::error_code() : LastError();
        }
        if (!S_ISLNK(status.st_mode))
            return {};
        std::error_code error;
        const std::filesystem::path next = std::filesystem::read_symlink(path, error);
        if (error)
            return error;
        // A relative target is relative to the folder of its link; an absolute one replaces the path.
        path = path.parent_path() / next;
    }
    return std::make_error_code(std::errc::too_many_symbolic_link_levels);
}

UTF16String GetAbsolutePathFromEnvironment(const char* variable)
{
    const char* value = std::getenv(variable);
    if (!value || *value != '/')
        return {};
    UTF16String path = ToUTF16(value);
    while (path.size() > 1 && path.back() == kPathSeparator)
        path.pop_back();
    return path;
}

} // namespace

FileStatus File::GetStatus() const
{
    struct stat status = {};
    return ::stat(ToNativePath(mPath).c_str(), &status) == 0 ? ToFileStatus(status) : FileStatus();
}

std::optional<UTF8String> File::ReadAll() const
{
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    const Descriptor file(::open(ToNativePath(mPath).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status = {};
    if (!file.IsOpen() || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;

    UTF8String bytes;
    std::array<char, kBufferSize> buffer{};
    while (const ssize_t count = ::read(file.Get(), buffer.data(), buffer.size())) {
        if (count > 0)
            bytes.append(buffer.data(), static_cast<std::size_t>(count));
        else if (errno != EINTR)
            return std::nullopt;
    }
    return bytes;
}

std::error_code File::ReplaceContents(std::string_view bytes, const LinkTargetCheck& mayReplaceTarget) const
{
    const std::string path = ToNativePath(mPath);
    if (path.empty())
        return std::make_error_code(std::errc::invalid_argument);

    std::filesystem::path target = path;
    struct stat old = {};
    bool isNew = false;
    std::error_code error = FollowLinks(target, old, isNew);
    if (error)
        return error;
    if (error = RefuseToReplace(old, isNew); error)
        return error;
    // Only the folder of the file itself is made: where a link leads, nothing is made but the file.
    if (const bool throughLink = target != path; !throughLink && target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), error);
    else if (!isNew && !(mayReplaceTarget && mayReplaceTarget(ToUTF16(target.native()))))
        error = MakeRefusal(Refusal::LinkedToAnotherFile);
    if (error)
        return error;

    std::string draftPath = target.parent_path() / ".saving-XXXXXX";
    const Descriptor draft(::mkostemp(draftPath.data(), O_CLOEXEC));
    if (!draft.IsOpen())
        return LastError();
    if (!isNew)
        ::fchmod(draft.Get(), old.st_mode & ACCESSPERMS);
    error = WriteAndFlush(draft, bytes);
    if (!error && ::rename(draftPath.c_str(), target.c_str()) != 0)
        error = LastError();
    if (error)
        ::unlink(draftPath.c_str());
    return error;
}

FileLock::FileLock(const UTF16String& path, std::chrono::milliseconds patience)
    : mPath(ToNativePath(path))
{
    // Short beside the time that a holder keeps it, so that the lock is taken soon after it is let go.
    constexpr auto kRetryInterval = std::chrono::milliseconds(2);
    if (mPath.empty())
        return;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (true) {
        // The file of a link or of anything but a regular file is no lock of ours.
        const int file =
            ::open(mPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, S_IRUSR | S_IWUSR);
        struct stat opened = {};
        if (file < 0 || ::fstat(file, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            if (file >= 0)
                ::close(file);
            return;
        }
        if (::flock(file, LOCK_EX | LOCK_NB) == 0) {
            // The holder before removes the file as it lets go, so the lock is ours only while the file is still
            // the one at the path.
            struct stat present = {};
            if (::stat(mPath.c_str(), &present) == 0 && present.st_dev == opened.st_dev &&
                present.st_ino == opened.st_ino) {
                mDescriptor = file;
                return;
            }
            ::close(file);
            if (std::chrono::steady_clock::now() >= deadline)
                return;
            continue;
        }
        const bool heldByAnother = errno == EWOULDBLOCK;
        ::close(file);
        if (!heldByAnother || std::chrono::steady_clock::now() >= deadline)
            return;
        std::this_thread::sleep_for(kRetryInterval);
    }
}

FileLock::FileLock(FileLock&& other) noexcept
    : mPath(std::move(other.mPath))
    , mDescriptor(std::exchange(other.mDescriptor, -1))
{}

FileLock::~FileLock()
{
    if (!IsHeld())
        return;
    ::unlink(mPath.c_str());
    ::close(mDescriptor);
}

std::error_code Dir::ForEachEntry(EntryDetail detail, const std::function<bool(DirEntry&&)>& visit) const
{
    const auto close = [](DIR* stream) { ::closedir(stream); };
    const std::unique_ptr<DIR, decltype(close)> folder(::opendir(ToNativePath(mPath).c_str()), close);
    if (!folder)
        return LastError();

    while (true) {
        errno = 0;
        const dirent* raw = ::readdir(folder.get());
        if (!raw)
            return errno ? LastError() : std::error_code();
        const std::string_view name = raw->d_name;
        if (name != "." && name != ".." && !visit(DescribeEntry(::dirfd(folder.get()), *raw, detail)))
            return {};
    }
}

UTF16String GetUserHomeDirectory()
{
    if (UTF16String home = GetAbsolutePathFromEnvironment("HOME"); !home.empty())
        return home;

    passwd account{};
    passwd* found = nullptr;
    std::array<char, kBufferSize> buffer{};
    ::getpwuid_r(::getuid(), &account, buffer.data(), buffer.size(), &found);
    return found ? ToUTF16(found->pw_dir) : UTF16String();
}

UTF16String GetUserConfigDirectory()
{
    if (UTF16String chosen = GetAbsolutePathFromEnvironment("XDG_CONFIG_HOME"); !chosen.empty())
        return chosen;

    const UTF16String home = GetUserHomeDirectory();
    if (home.empty())
        return {};
    return home + (home.back() == kPathSeparator ? u".config" : u"/.config");
}

UTF16String NormalizePathForStringComparison(UTF16View path)
{
    return UTF16String(path);
}

} // namespace vyrcore::filesupport
