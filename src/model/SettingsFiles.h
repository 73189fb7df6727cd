#pragma once

#include <vyrmediabrowser/Types.h>

#include <functional>
#include <list>

/// The panel's files in the user's profile. User-interface thread.
///
/// Loading replaces the caller's record. A file that is missing or damaged gives an empty one, never a part of it;
/// a backend without an XML reader throws `KRB::NullInterfaceException`. Saving reports no failure.
namespace vyrmediabrowser {

struct ColumnWidthRecord
{
    UTF16String mFieldId;
    float mWidth = 0;

    friend bool operator==(const ColumnWidthRecord&, const ColumnWidthRecord&) = default;
};

/// The columns in display order, by provider identification.
using ColumnSettings = std::map<UTF16String, std::vector<ColumnWidthRecord>>;
using RecentDirectories = std::list<ContainerChain>;
/// Provider identifications by container path.
using ProviderExceptions = std::map<UTF16String, UTF16String>;

/// Empty when there is no profile folder.
UTF16String GetSettingsFilePath(std::string_view name);

// Each loader empties what it is given first, and answers false when there is a file that it can't read whole.

bool LoadColumnSettings(ColumnSettings& settings);
bool LoadColumnSettings(ColumnSettings& settings, const UTF16String& filePath);
void SaveColumnSettings(const ColumnSettings& settings);
void SaveColumnSettings(const ColumnSettings& settings, const UTF16String& filePath);

bool LoadRecentDirectories(RecentDirectories& chains);
void SaveRecentDirectories(const RecentDirectories& chains);

bool LoadProviderExceptions(ProviderExceptions& exceptions);
void SaveProviderExceptions(const ProviderExceptions& exceptions);

/// How a program merges its own changes into what a file holds: `merge` is given what was read, and whether the file
/// could be read whole, and makes it what is to be saved.
template <class Settings>
using Merge = std::function<void(Settings& saved, bool readWhole)>;

// Reading, merging and saving are one step, which no other program that merges into the same file interleaves.

void MergeRecentDirectories(const Merge<RecentDirectories>& merge);
void MergeProviderExceptions(const Merge<ProviderExceptions>& merge);

/// The form in which the names and paths of recent folders are stored: it holds no backslash.
UTF16String EscapeRecentDirectoryPath(UTF16String text);
UTF16String UnescapeRecentDirectoryPath(UTF16String text);

} // namespace vyrmediabrowser
