#include "model/DirectoryProviderList.h"

#include <PVD/ProviderHost.h>
#include <vyrcore/LoggingFailures.h>

namespace vyrmediabrowser {

DirectoryProviderList::DirectoryProviderList(bool persistent)
    : mPersistent(persistent)
{
    if (mPersistent)
        LoadProviderExceptions(mEntries);
}

DirectoryProviderList::~DirectoryProviderList()
{
    // Even with no changes of its own: a file damaged meanwhile gets what this list read.
    if (mPersistent)
        Save();
}

UTF16String DirectoryProviderList::GetProviderForPath(const UTF16String& path) const
{
    const auto entry = mEntries.find(path);
    return entry != mEntries.end() ? entry->second : PVD::ProviderHost::sBestProvider;
}

void DirectoryProviderList::SetProviderForPath(const UTF16String& path, const UTF16String& providerID)
{
    mEntries[path] = providerID;
    mChangedPaths.insert(path);
}

void DirectoryProviderList::ClearProviderForPath(const UTF16String& path)
{
    if (mEntries.erase(path))
        mChangedPaths.insert(path);
}

void DirectoryProviderList::SaveChanges()
{
    if (mPersistent && !mChangedPaths.empty())
        Save();
}

void DirectoryProviderList::Save()
{
    vyrcore::RunLoggingFailures("saving the provider choices", [this] {
        MergeProviderExceptions([this](ProviderExceptions& saved, bool readWhole) {
            // A file that can't be read gets what this list read, with its own changes.
            if (!readWhole)
                saved = mEntries;
            for (const auto& path : mChangedPaths) {
                if (const auto entry = mEntries.find(path); entry != mEntries.end())
                    saved[path] = entry->second;
                else
                    saved.erase(path);
            }
        });
        mChangedPaths.clear();
    });
}

} // namespace vyrmediabrowser
