#pragma once

#include "model/SettingsFiles.h"

#include <set>

namespace vyrmediabrowser {

/// The providers that the user chose for particular containers. User-interface thread only.
///
/// A persistent list is loaded when it is made. It saves only its own changes, when asked and when it goes, so that it
/// undoes nothing that another panel has saved meanwhile; a file that can't be read by then gets what it read, with
/// them.
class DirectoryProviderList
{
public:
    explicit DirectoryProviderList(bool persistent);
    DirectoryProviderList(const DirectoryProviderList&) = delete;
    DirectoryProviderList& operator=(const DirectoryProviderList&) = delete;
    ~DirectoryProviderList();

    /// `PVD::ProviderHost::sBestProvider` for a path without a choice.
    UTF16String GetProviderForPath(const UTF16String& path) const;
    void SetProviderForPath(const UTF16String& path, const UTF16String& providerID);
    void ClearProviderForPath(const UTF16String& path);

    /// Writes the changes made since they were last written, if any; a failure is logged.
    void SaveChanges();

private:
    void Save();
    ProviderExceptions mEntries;
    std::set<UTF16String> mChangedPaths;
    const bool mPersistent;
};

} // namespace vyrmediabrowser
