/*
 * Plays a content provider whose answers a test writes beforehand and whose replies it can hold
 * back. `ScriptedProvider` is the test's handle; the `Script` behind it is what gets registered
 * with the host and receives the requests. Each read is logged with its answer ready, then either
 * answered at once or kept in `mHeld` until the test takes or releases it. State that workers
 * touch lies in `Shared` behind a mutex, and the rest in `Local`, without a lock, for the
 * user-interface thread alone.
 */
#include "support/ScriptedProvider.h"

#include "support/MainLoop.h"

#include <KRB/Paths.h>
#include <PVD/CustomUIView.h>
#include <PVD/ProviderHost.h>
#include <TXV/Messages.h>

#include <algorithm>
#include <mutex>

namespace support {

using namespace PVD;

namespace {

// Puts the test's two functions behind the provider interface. They are fixed at construction, so
// a change of script means a new object and never alters one that a worker is using.
class ScriptedProjectItems final : public ProjectItemProvider
{
public:
    ScriptedProjectItems(ScriptedProvider::ProjectItemMaker make, std::function<bool(const UTF16String&)> canMake)
        : mMake(std::move(make))
        , mCanMake(std::move(canMake))
    {}

    KRB::Result GetProjectItems(const std::vector<UTF16String>& paths, bool forPreview,
                                HSK::ProjectItems& items) const override
    {
        // One item is enough for success: of three paths with a single item made, the result is
        // `kSuccess` and `items` grows by one. Paths that yield nothing are skipped silently.
        KRB::Result result = kResult_NoProjectItem;
        for (const UTF16String& path : paths) {
            if (auto item = mMake(path, forPreview)) {
                items.push_back(std::move(item));
                result = KRB::kSuccess;
            }
        }
        return result;
    }

    bool CanMakeProjectItem(const UTF16String& path, const TypeErasedValue&) const override
    {
        // Without a function, every path is said to be possible.
        return !mCanMake || mCanMake(path);
    }

private:
    const ScriptedProvider::ProjectItemMaker mMake;
    const std::function<bool(const UTF16String&)> mCanMake;
};

} // namespace

class ScriptedProvider::Script final : public Provider
{
public:
    struct Container
    {
        ItemMap mItems;
        Suitability mSuitability = Suitability::None;
    };

    /// What workers look at.
    struct Shared
    {
        std::map<UTF16String, Container> mContainers;
        // The kinds of read to hold from now on; `mHeld` has the replies already caught.
        std::set<Read> mHeldReads;
        std::vector<HeldReply> mHeld;
        std::vector<Request> mRequests;
        std::vector<std::unique_ptr<ProjectItemProvider>> mProjectItems; ///< The last counts; all may be in use.
    };

    /// What only the user-interface thread looks at.
    struct Local
    {
        ItemMap mLibraryItems;
        ThumbnailMaker mMakeThumbnail;
        std::optional<unsigned> mMaximumThumbnailHeight;
        ViewMaker mMakeView;
        std::optional<CustomUIButton> mButton;
        std::optional<std::vector<MenuEntry>> mMenuEntries;
        std::vector<MenuChoice> mMenuChoices;
        std::map<UTF16String, UTF16String> mVersions;
        bool mShouldMonitor = true;
        // A multiset, so that a path monitored twice is listed twice and unbalanced calls show up.
        std::multiset<UTF16String> mMonitored;
        std::vector<UTF16String> mMonitoringLog;
    };

    using Provider::Provider;

    // Runs the function under the lock and returns its result by value, so no reference into
    // `mShared` slips out that way. The mutex isn't recursive: the function must not call
    // `WithShared`, or anything else that locks, such as `GetItems`.
    template <class Function>
    auto WithShared(Function function) const
    {
        const std::lock_guard lock(mMutex);
        return function(mShared);
    }

    // Only the exact path of a container given to `SetItems` is known; its subfolders and files
    // get `None`.
    Suitability CanProvideFor(const UTF16String& path, const TypeErasedValue&, const DirectoryContents&,
                              const AbortFunction&) const override
    {
        return WithShared([&](const Shared& shared) {
            const auto found = shared.mContainers.find(path);
            return found == shared.mContainers.end() ? Suitability::None : found->second.mSuitability;
        });
    }

    void ReadContent(const ContentQuery& query, ContentReply reply) override
    {
        // The answer is fixed when the request comes, even if the reply is held: a later
        // `SetItems` doesn't change what its release delivers.
        Dispatch(ToRequest(Read::Content, query), reply, GetItems(query.mPath));
    }

    void ReadContainers(const ContentQuery& query, ContentReply reply) override
    {
        Dispatch(ToRequest(Read::Containers, query), reply, GetContainers(query.mPath));
    }

    void ReadHasContainers(const ContentQuery& query, PossibleContentReply reply) override
    {
        Dispatch(ToRequest(Read::HasContainers, query), reply, !GetContainers(query.mPath).empty());
    }

    void RequestThumbnail(const ProviderThumbnailRequestData& item, ThumbnailReply reply) override
    {
        HeldReply held =
            MakeHeld({Read::Thumbnail, item.mPath, item.mProviderState, {}, item.mItemKey, item.mSize}, reply);
        // The test's maker runs now and only its frame waits for the release. The base class's own
        // request, in the other branch, doesn't start until the release.
        if (mLocal.mMakeThumbnail)
            held.Release = [reply, frame = mLocal.mMakeThumbnail(item)] { reply.Answer(frame); };
        else
            held.Release = [this, item, reply] { Provider::RequestThumbnail(item, reply); };
        HoldOrRelease(std::move(held));
    }

    unsigned GetMaximumThumbnailHeight(unsigned height) const override
    {
        return mLocal.mMaximumThumbnailHeight.value_or(height);
    }

    ItemMap GetLibraryItems() const override { return mLocal.mLibraryItems; }

    // The pointer is used after the lock is gone. It stays valid because providers are only ever
    // appended, and growing the vector moves the owning pointers, not the objects.
    const ProjectItemProvider* GetProjectItemProvider() const override
    {
        return WithShared([](const Shared& shared) {
            return shared.mProjectItems.empty() ? nullptr : shared.mProjectItems.back().get();
        });
    }

    bool ShouldMonitorPath(const UTF16String&) const override { return mLocal.mShouldMonitor; }

    void MonitorPath(const UTF16String& path, const TypeErasedValue&) override
    {
        mLocal.mMonitored.insert(path);
        mLocal.mMonitoringLog.push_back(u'+' + path);
    }

    void StopMonitoringPath(const UTF16String& path, const TypeErasedValue&) override
    {
        // `extract` takes out a single entry, where `erase` would drop all equal ones: monitored
        // twice and stopped once, the path is still listed once.
        mLocal.mMonitored.extract(path);
        mLocal.mMonitoringLog.push_back(u'-' + path);
    }

    std::vector<MenuEntry> GetMenuEntries(const std::vector<UTF16String>& paths, const ValueList& states) const override
    {
        return mLocal.mMenuEntries ? *mLocal.mMenuEntries : Provider::GetMenuEntries(paths, states);
    }

    bool OnMenuItemID(unsigned id, const std::vector<UTF16String>& paths, const ValueList& states) override
    {
        // The scripted entries come first, and the base class is asked only about other
        // identifiers. A choice that neither handles isn't recorded.
        const bool handled = HasMenuEntry(id) || Provider::OnMenuItemID(id, paths, states);
        if (handled)
            mLocal.mMenuChoices.push_back({id, paths, states});
        return handled;
    }

    bool OnMenuItemIDStatus(unsigned id, const std::vector<UTF16String>& paths, const ValueList& states,
                            bool& enabled) const override
    {
        // Scripted entries are always enabled; the base class decides on the others.
        if (!HasMenuEntry(id))
            return Provider::OnMenuItemIDStatus(id, paths, states, enabled);
        enabled = true;
        return true;
    }

    std::optional<UTF16String> GetVersionInfo(const UTF16String& path, const TypeErasedValue&) const override
    {
        const auto found = mLocal.mVersions.find(path);
        return found == mLocal.mVersions.end() ? std::nullopt : std::optional(found->second);
    }

    bool HasCustomUI() const override { return mLocal.mMakeView != nullptr; }
    std::optional<CustomUIButton> GetCustomUIButton() const override { return mLocal.mButton; }

    boost::intrusive_ptr<CustomUIView> CreateCustomUIView(const UTF16String& path,
                                                          const TypeErasedValue& state) override
    {
        return mLocal.mMakeView ? mLocal.mMakeView(path, state) : nullptr;
    }

    Local mLocal;

private:
    static Request ToRequest(Read read, const ContentQuery& query)
    {
        return {read, query.mPath, query.mProviderState, query.mFields};
    }

    // The functions capture copies of the reply, so a held reply can be answered long after the
    // request call has returned.
    template <class Reply>
    static HeldReply MakeHeld(Request request, const Reply& reply)
    {
        HeldReply held{.mRequest = std::move(request),
                       .Fail = [reply] { reply.Fail(); },
                       .IsAborted = [reply] { return reply.IsAborted(); }};
        // Only a content reply can report progress or unavailability; for the other kinds both
        // functions are left unset.
        if constexpr (std::is_same_v<Reply, ContentReply>) {
            held.ReportProgress = std::bind_front(&ContentReply::ReportProgress, reply);
            held.ReportUnavailable = std::bind_front(&ContentReply::ReportUnavailable, reply);
        }
        return held;
    }

    // The release function owns its answer, and calling it is what sends the reply.
    template <class Reply, class Value>
    void Dispatch(Request request, const Reply& reply, Value answer)
    {
        HeldReply held = MakeHeld(std::move(request), reply);
        held.Release = [reply, answer = std::move(answer)] { reply.Answer(answer); };
        HoldOrRelease(std::move(held));
    }

    void HoldOrRelease(HeldReply held)
    {
        std::unique_lock lock(mMutex);
        // Logged before the choice, so `GetRequests` lists held requests as well as answered ones.
        mShared.mRequests.push_back(held.mRequest);
        if (mShared.mHeldReads.contains(held.mRequest.mRead)) {
            mShared.mHeld.push_back(std::move(held));
        } else {
            // Answering runs the requester's code, which may come straight back with another
            // request; with the mutex still locked that would deadlock.
            lock.unlock();
            held.Release();
        }
    }

    ItemMap GetItems(const UTF16String& container) const
    {
        return WithShared([&](const Shared& shared) {
            const auto found = shared.mContainers.find(container);
            return found == shared.mContainers.end() ? ItemMap() : found->second.mItems;
        });
    }

    ItemMap GetContainers(const UTF16String& container) const
    {
        // `GetItems` locks and unlocks by itself, so it has to come before the lock below.
        ItemMap items = GetItems(container);
        const std::lock_guard lock(mMutex);
        // Keeps folders, and also files that the script has given content of their own. With
        // `a.mov`, `day 1` as a folder and `reel.xml` set as a container, the last two remain.
        std::erase_if(items, [this](const auto& item) {
            return !item.second.IsFolder() && !mShared.mContainers.contains(item.second.GetPath());
        });
        return items;
    }

    bool HasMenuEntry(unsigned id) const
    {
        // False as long as no entries are scripted, which leaves every identifier to the base
        // class.
        return mLocal.mMenuEntries && std::ranges::count(*mLocal.mMenuEntries, id, &MenuEntry::GetMenuItemID) > 0;
    }

    // Mutable, as is the state it guards, so that the provider's const queries can lock and one
    // `WithShared` serves readers and writers.
    mutable std::mutex mMutex;
    mutable Shared mShared;
};

ProviderDescription ScriptedProvider::Describe(const UTF16String& identification)
{
    return {.mIdentification = identification,
            .mUIString = identification,
            .mColumns = GetFileColumns(),
            .mListsContainers = true};
}

// A trailing slash marks a folder: `day 1/` becomes a folder item under the key `day 1`, and
// `a.mov` a file. `emplace` keeps the first of two equal names, so `x` and `x/` together give only
// the file.
ItemMap ScriptedProvider::Files(const UTF16String& container, const std::vector<UTF16String>& names)
{
    FileItemFactory factory({kTypeField});
    ItemMap items;
    for (const UTF16String& given : names) {
        const UTF16String name = KRB::PathUtils::RemoveTrailingSlash(given);
        const FileState state = name == given ? FileState::File : FileState::Folder;
        items.emplace(name, factory.Make(KRB::PathUtils::AddTrailingSlash(container) + name, name, state));
    }
    return items;
}

// The picture function does nothing, so the button has a name and a tool tip but never supplies an
// image.
CustomUIButton ScriptedProvider::MakeButton()
{
    return {[](vyrui::utility::PictureSupplyMessage&) {}, "Scripted", u"Scripted view"};
}

// Registering uses `mScript`, so that member must be declared before `mWrapper`.
ScriptedProvider::ScriptedProvider(ProviderDescription description)
    : mScript(std::make_shared<Script>(std::move(description)))
    , mWrapper(ProviderHost::RegisterProvider(mScript))
{}

ScriptedProvider::~ScriptedProvider()
{
    // Withdrawn first, before the script's state is emptied below.
    ProviderHost::WithdrawProvider(mWrapper);

    // The script lives on in its wrapper, and must keep neither the test's objects nor the requesters'.
    mScript->mLocal = {};
    mScript->WithShared([](Script::Shared& shared) {
        shared.mHeldReads.clear();
        // The held replies are handed out of the lock and destroyed unanswered there, since
        // destroying them may run the requesters' own code.
        return std::exchange(shared.mHeld, {});
    });
}

// Replaces the container's whole content and suitability. It tells nobody; `AnnounceChange` does
// that, and should follow it.
void ScriptedProvider::SetItems(const UTF16String& container, ItemMap items, Suitability suitability)
{
    mScript->WithShared([&](Script::Shared& shared) {
        shared.mContainers[container] = {std::move(items), suitability};
    });
}

void ScriptedProvider::SetLibraryItems(ItemMap items)
{
    mScript->mLocal.mLibraryItems = std::move(items);
}

void ScriptedProvider::SetThumbnails(ThumbnailMaker make)
{
    mScript->mLocal.mMakeThumbnail = std::move(make);
}

void ScriptedProvider::SetMaximumThumbnailHeight(unsigned height)
{
    mScript->mLocal.mMaximumThumbnailHeight = height;
}

void ScriptedProvider::SetProjectItems(ProjectItemMaker make, std::function<bool(const UTF16String& path)> canMake)
{
    // Appends instead of replacing, as a worker may still be using a provider it got earlier.
    mScript->WithShared([&](Script::Shared& shared) {
        shared.mProjectItems.push_back(std::make_unique<ScriptedProjectItems>(std::move(make), std::move(canMake)));
    });
}

void ScriptedProvider::SetCustomView(ViewMaker make, std::optional<CustomUIButton> button)
{
    mScript->mLocal.mMakeView = std::move(make);
    mScript->mLocal.mButton = std::move(button);
}

void ScriptedProvider::SetMenuEntries(std::vector<MenuEntry> entries)
{
    mScript->mLocal.mMenuEntries = std::move(entries);
}

std::vector<ScriptedProvider::MenuChoice> ScriptedProvider::GetMenuChoices() const
{
    return mScript->mLocal.mMenuChoices;
}

void ScriptedProvider::SetVersionInfo(const UTF16String& path, UTF16String text)
{
    mScript->mLocal.mVersions[path] = std::move(text);
}

void ScriptedProvider::SetShouldMonitor(bool should)
{
    mScript->mLocal.mShouldMonitor = should;
}

// Only sends the message: what a listener then reads is whatever the script holds at that time.
void ScriptedProvider::AnnounceChange(const UTF16String& path)
{
    KRB::StationUtils::BroadcastMessage(KRB::kStation_DirectoryChange, TXV::DirectoryChangedMessage(path));
}

void ScriptedProvider::AnnounceVersion(const UTF16String& path, TypeErasedValue state)
{
    KRB::StationUtils::BroadcastMessage(KRB::kStation_DirectoryChange, VersionChangedMessage(path, std::move(state)));
}

std::vector<UTF16String> ScriptedProvider::GetMonitoredPaths() const
{
    return {mScript->mLocal.mMonitored.begin(), mScript->mLocal.mMonitored.end()};
}

// Empties the log, so each call gives just what has happened since the one before.
std::vector<UTF16String> ScriptedProvider::TakeMonitoringLog()
{
    return std::exchange(mScript->mLocal.mMonitoringLog, {});
}

std::vector<ScriptedProvider::Request> ScriptedProvider::GetRequests(Read read) const
{
    // Copies the log under the lock and filters the copy, so workers wait only for the copying.
    auto requests = mScript->WithShared([](const Script::Shared& shared) { return shared.mRequests; });
    std::erase_if(requests, [read](const Request& request) { return request.mRead != read; });
    return requests;
}

// Affects requests that come after it; those already answered are not called back.
void ScriptedProvider::Hold(Read read)
{
    mScript->WithShared([read](Script::Shared& shared) { shared.mHeldReads.insert(read); });
}

// Gives the oldest match, where an empty path matches any. The reply then belongs to the caller,
// and the requester hears nothing until one of its functions is called. The kind of read stays on
// hold for later requests.
ScriptedProvider::HeldReply ScriptedProvider::TakeHeld(Read read, const UTF16String& path)
{
    std::optional<HeldReply> taken;
    const auto take = [&](Script::Shared& shared) {
        const auto found = std::ranges::find_if(shared.mHeld, [&](const HeldReply& held) {
            return held.mRequest.mRead == read && (path.empty() || held.mRequest.mPath == path);
        });
        if (found == shared.mHeld.end())
            return false;
        taken = std::move(*found);
        shared.mHeld.erase(found);
        return true;
    };
    // The request may still be on its way from a worker, so this runs main-thread calls until it
    // is there. Testing `taken` first keeps a repeated check from removing a second reply.
    if (!RunUntil([&] { return taken || mScript->WithShared(take); }))
        throw std::runtime_error("The scripted provider got no such request.");
    return std::move(*taken);
}

void ScriptedProvider::ReleaseAll(Read read)
{
    const auto released = mScript->WithShared([read](Script::Shared& shared) {
        // Lifting the hold and collecting the replies happen under one lock; otherwise a request
        // arriving in between could be held and then left behind.
        shared.mHeldReads.erase(read);
        std::vector<HeldReply> taken;
        // Splits the replies in order: with content, thumbnail, content held, releasing the
        // content takes the first and third and puts the thumbnail back.
        for (HeldReply& held : std::exchange(shared.mHeld, {}))
            (held.mRequest.mRead == read ? taken : shared.mHeld).push_back(std::move(held));
        return taken;
    });
    // Outside the lock, because a requester may answer with a new request to this script.
    for (const HeldReply& held : released)
        held.Release();
}

} // namespace support
