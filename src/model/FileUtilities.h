#pragma once

#include <vyrmediabrowser/MediaBrowserConfiguration.h>
#include <vyrmediabrowser/ProjectItemUtilities.h>

/// Tests and conversions on paths, project items and providers. They keep no state. Any thread.
namespace vyrmediabrowser {

/// A web address, or an asset of a collaboration server.
bool IsRemoteAssetPath(const UTF16String& path);

/// One of the tree's root containers.
bool IsVirtualListPath(const UTF16String& path);
bool IsInCloudLibraries(const UTF16String& path);
bool IsLocalFilePath(const UTF16String& path);

/// The path under which a folder is shown: its own, except that the local capsules are a root container.
UTF16String ToContainerPath(const UTF16String& folder);

/// These go by the extension, compared exactly.
bool IsHostProjectFile(const UTF16String& path);
bool IsEditDecisionList(const UTF16String& path);
bool IsCaptionFile(const UTF16String& path);
bool IsCapsuleFile(const UTF16String& path);

/// One of the host's own files, whose selection is reported to the host even when a provider serves it.
bool IsReportedProjectFile(const UTF16String& path);

/// Throws `KRB::NullInterfaceException` when the host has no importer.
bool IsImporterExcludedFile(const UTF16String& path);

/// Whatever is not a project, an edit list, captions, excluded by the importer or a folder.
bool IsMediaFile(const UTF16String& path);

/// The same without a look at the disk, for a caller that knows whether the path is a folder.
bool IsMediaFile(const UTF16String& path, bool isFolder);

bool IsRawCameraFile(const UTF16String& path);

/// A raw camera file, or one of a folder-based format.
bool IsXMPSupportedFile(const UTF16String& path);

/// Empty when the file has none.
UTF16String GetXMPSidecarPath(const UTF16String& path);

/// Normalises the path when it exists on disk.
void NormalizeExistingPath(UTF16String& path);

/// Appends the additions that name a file which is neither in `target` nor in `excluded`.
/// It indexes all three, so merge many additions in one call.
void MergeNormalizedPaths(std::vector<UTF16String>& target, const std::vector<UTF16String>& additions,
                          const std::vector<UTF16String>& excluded);

/// Replaces `providers` with those that a panel of that configuration offers. User-interface thread only.
void GetProviderList(const MediaBrowserConfiguration& configuration, bool includeUnselectable,
                     std::vector<PVD::ProviderWrapper*>& providers);

/// The items without those that are marked not to be imported.
HSK::ProjectItems FilterProjectItemsForImport(HSK::ProjectItems items);

/// Whether the clip is a sequence that only joins picture and sound.
bool IsMergedClip(const HSK::MasterClipRef& clip);

/// Marks the first of the items.
void UpdateProjectItemInOutPoints(TickTime in, TickTime out, const HSK::ProjectItems& items);

} // namespace vyrmediabrowser
