#pragma once

#include <vyrcore/Files.h>

#include <vector>

namespace host {

struct MediaFile
{
    vyrcore::UTF16String mPath;
    vyrcore::filesupport::FileStatus mStatus;
    std::vector<vyrcore::UTF16String> mCompanions; ///< The paths of its sidecars.
};

/// The media files of a folder and of all folders below it, in the order of their paths. Hidden entries and links
/// to folders are passed over. It stops early when `isAborted` answers true. For worker threads.
std::vector<MediaFile> FindMediaFiles(const vyrcore::UTF16String& folder, const std::function<bool()>& isAborted);

/// The files beside `still` whose names differ from its own only in the number at their end, from `still` on.
/// For worker threads.
std::vector<vyrcore::UTF16String> FindNumberedStills(const vyrcore::UTF16String& still);

} // namespace host
