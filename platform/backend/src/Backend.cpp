/*
 * Keeps named properties in memory and in a settings file, and hands out one shared backend that
 * holds them. A backend loads the file while it is constructed; afterwards each accepted
 * persistent change merges its single value into the file. The shared backend is made under a
 * lock, so threads racing for the first one get the same object.
 */
#include "Properties.h"
#include "XMLFormat.h"

#include <KRB/Paths.h>

namespace HSK {
namespace {

KRB::UTF16String GetPreferencesPath()
{
    const KRB::UTF16String profile = KRB::DirectoryRegistry::FindDirectory(KRB::DirectoryRegistry::kUserProfile);
    // An empty path turns saving off; appending regardless would name a file in the working
    // directory.
    return profile.empty() ? profile : profile + u"Preferences";
}

class Backend final : public Properties
{
public:
    Backend()
    {
        const XMLNode saved = ReadSaved();
        // The base version stores the value without writing it back to the file.
        for (const auto& [key, value] : saved.GetValues())
            Properties::SetValue(ImmutableString(key), value, Persistence::Persistent);
    }

    bool SetValue(const ImmutableString& key, SerializeableValue value, Persistence persistence) override
    {
        // Held across both steps, so that two threads setting one key leave the same last value in
        // memory and on disk.
        const std::lock_guard lock(mSaveMutex);
        if (!Properties::SetValue(key, value, persistence))
            return false;
        if (persistence == Persistence::Persistent && !mPath.empty())
            Save(KRB::UTF8String(key.view()), std::move(value));
        return true;
    }

private:
    XMLNode ReadSaved() const { return ReadXMLFile(mPath).value_or(XMLNode()); }

    // Changes one value of the file as it is now, so that what another running program has saved is kept.
    void Save(const KRB::UTF8String& key, SerializeableValue value) const
    {
        const auto merging = LockForMerging(mPath);
        XMLNode saved = ReadSaved();
        if (saved.FindValue(key) == value)
            return;
        saved.SetValue(key, std::move(value));
        WriteXMLFile(mPath, saved);
    }

    const KRB::UTF16String mPath = GetPreferencesPath();
    std::mutex mSaveMutex;
};

struct CurrentBackend
{
    static CurrentBackend& Get()
    {
        static auto& sCurrent = *new CurrentBackend;
        return sCurrent;
    }

    std::mutex mMutex;
    KRB::InterfaceRef<KRB::KRBUnknown> mBackend;
};

} // namespace

KRB::InterfaceRef<KRB::KRBUnknown> GetBackend()
{
    auto& current = CurrentBackend::Get();
    const std::lock_guard lock(current.mMutex);
    if (!current.mBackend)
        current.mBackend = CreateBackend();
    return current.mBackend;
}

KRB::InterfaceRef<KRB::KRBUnknown> CreateBackend()
{
    return KRB::Make<Backend>();
}

void SetBackend(KRB::InterfaceRef<KRB::KRBUnknown> backend)
{
    auto& current = CurrentBackend::Get();
    const std::lock_guard lock(current.mMutex);
    // The old backend is released with the parameter, after the lock, so its destructor can call
    // GetBackend without deadlock.
    std::swap(current.mBackend, backend);
}

} // namespace HSK
