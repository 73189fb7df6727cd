#pragma once

#include <vyrcore/Strings.h>

#include <chrono>
#include <functional>
#include <optional>
#include <system_error>

/// The local file system. Everything here may be called on any thread, and follows links unless it says otherwise.
namespace vyrcore::filesupport {

inline constexpr char16_t kPathSeparator = u'/';

enum class FileKind { Missing, Regular, Directory, Other };

struct FileStatus
{
    FileKind mKind = FileKind::Missing;
    std::uint64_t mSize = 0;         ///< 0 for all but regular files.
    std::int64_t mModifiedNanos = 0; ///< Since 1970.

    friend bool operator==(const FileStatus&, const FileStatus&) = default;
};

enum class FileSizeSelector { Logical };

class File
{
public:
    explicit File(UTF16String path);

    FileStatus GetStatus() const;
    bool Exists() const;

    /// 0 for a missing file.
    std::uint64_t Size(FileSizeSelector selector = FileSizeSelector::Logical) const;

    /// With the dot; empty when the file name has none.
    UTF16String GetExtension() const;

    /// The whole of a regular file; nothing when it can't be read.
    std::optional<UTF8String> ReadAll() const;

    /// Answers whether the file at the end of a chain of links, which is there, may be replaced.
    using LinkTargetCheck = std::function<bool(const UTF16String& target)>;

    /// Replaces the file whole or not at all (write beside, flush, rename), making its folder when that is missing.
    /// Through links it is the file where their chain ends that is replaced, and the links stay: a file that is there
    /// only when `mayReplaceTarget` accepts it, a missing one only in a folder that exists, since a link may lead
    /// anywhere. A chain that loops fails. Anything there but a regular file is left as it is.
    [[nodiscard]] std::error_code ReplaceContents(std::string_view bytes,
                                                  const LinkTargetCheck& mayReplaceTarget = {}) const;

private:
    UTF16String mPath;
};

/// An advisory lock on a file of its own, for a step that no other holder of the same lock interleaves, in this
/// process or another: reading, merging into and replacing a file that several programs merge into. The lock file is
/// there only while the lock is held. The system lets go of the lock when its holder ends, however it ends, so one
/// left behind by a killed program holds up no one.
class FileLock
{
public:
    /// Waits at most `patience` for the lock. A lock that can't be had, for want of time or of a place for its
    /// file, is not held; the caller's step goes ahead all the same, since not to take it at all loses more.
    FileLock(const UTF16String& path, std::chrono::milliseconds patience);
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&&) = delete;
    ~FileLock();

    bool IsHeld() const { return mDescriptor >= 0; }

private:
    std::string mPath;
    int mDescriptor = -1;
};

struct DirEntry
{
    UTF16String mName;
    FileKind mKind = FileKind::Missing; ///< Of a link's target; `Missing` when the link leads nowhere.
    bool mIsLink = false;
    FileStatus mStatus; ///< Only with `EntryDetail::Status`.
};

/// `Kind` spares a system call for each entry that is not a link.
enum class EntryDetail { Kind, Status };

class Dir
{
public:
    explicit Dir(UTF16String path);

    const UTF16String& FullPath() const { return mPath; }

    /// Both go by the path alone. A top-level directory is its own parent.
    bool IsTopLevelDir() const;
    Dir Parent() const;

    /// Visits the entries, hidden ones too, in no particular order, until the visitor answers false.
    [[nodiscard]] std::error_code ForEachEntry(EntryDetail detail, const std::function<bool(DirEntry&&)>& visit) const;

private:
    UTF16String mPath;
};

/// Empty when the system doesn't say.
UTF16String GetUserHomeDirectory();

/// Where the user's programs keep their settings, without a trailing separator; empty when the system doesn't say.
UTF16String GetUserConfigDirectory();

/// The form in which two paths that name one file are equal. It keeps case where the file system does.
UTF16String NormalizePathForStringComparison(UTF16View path);

} // namespace vyrcore::filesupport

namespace vyrcore::utility::FileUtils {

/// Two decimals and a unit of 1024, from "0.00 KB" up: "1.50 MB".
UTF16String GetDisplayStringOfFileSize(std::uint64_t bytes);

} // namespace vyrcore::utility::FileUtils
