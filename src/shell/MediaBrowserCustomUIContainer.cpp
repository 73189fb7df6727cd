/*
 * Shows the custom view that a provider offers for the current folder and swaps, updates or
 * removes it as the folder changes. Updates by path or provider and directory-change messages all
 * lead to `InstallCustomUI`, which picks the provider and either reuses the present view or builds
 * another. `mShownPath` and `mProviderID` record what was installed last, and the update methods
 * compare against them to avoid needless work.
 */
#include "shell/MediaBrowserCustomUIContainer.h"

#include <PVD/CustomUIView.h>
#include <PVD/DirectoryContents.h>
#include <TXV/Messages.h>

#include <algorithm>

namespace vyrmediabrowser {

MediaBrowserCustomUIContainer::MediaBrowserCustomUIContainer(ContentManagerPtr contentManager)
    : mContentManagerPtr(std::move(contentManager))
{
    KRB::StationUtils::AddListener(KRB::kStation_DirectoryChange, this);
    KRB::StationUtils::AddListener(mStation, this);
}

MediaBrowserCustomUIContainer::~MediaBrowserCustomUIContainer()
{
    KRB::StationUtils::RemoveListener(KRB::kStation_DirectoryChange, this);
    KRB::StationUtils::RemoveListener(mStation, this);
}

void MediaBrowserCustomUIContainer::UpdateForCurrentPath()
{
    if (mShownPath != mContentManagerPtr->GetCurrentPath())
        InstallCustomUI(mContentManagerPtr->GetCurrentPath());
}

void MediaBrowserCustomUIContainer::UpdateForProvider(const UTF16String& providerID)
{
    if (providerID != mProviderID || mShownPath != mContentManagerPtr->GetCurrentPath())
        InstallCustomUI(mContentManagerPtr->GetCurrentPath());
}

float MediaBrowserCustomUIContainer::GetCustomViewWidth() const
{
    return mCustomView ? mCustomView->GetPreferredWidth() : 0.0f;
}

void MediaBrowserCustomUIContainer::RemoveCustomUI()
{
    mProvider = nullptr;
    mProviderID.clear();
    if (mCustomView) {
        // The view is told while it is still a child and still referenced; only then are both the
        // pointer and the child entry dropped.
        mCustomView->OnRemoving();
        mCustomView.reset();
        DeleteChildren();
    }
    mShownPath.clear();
    mProviderState = {};
}

void MediaBrowserCustomUIContainer::UI_SizeChanged(const vyrui::RectF& localRect)
{
    if (mCustomView)
        mCustomView->UI_SetLocalRectF(localRect);
}

void MediaBrowserCustomUIContainer::OnStationMessage(const KRB::Message& message)
{
    if (const auto* changed = message.As<TXV::DirectoryChangedMessage>())
        OnDirectoryChanged(changed->mPath);
}

void MediaBrowserCustomUIContainer::OnDirectoryChanged(const UTF16String& path)
{
    // Changes in other folders are ignored. For the shown one the same provider normally wins
    // again, so the view stays and gets a fresh `SetPath`.
    if (path == mShownPath)
        InstallCustomUI(path);
}

// Takes the path by value because `RemoveCustomUI` clears `mShownPath`, which a reference could
// point at.
void MediaBrowserCustomUIContainer::InstallCustomUI(UTF16String path)
{
    // Asking providers about a folder touches the disk, which this thread does only when a view may come of it.
    if (path.empty() || std::ranges::none_of(mContentManagerPtr->GetProviders(), &PVD::ProviderWrapper::HasCustomUI)) {
        RemoveCustomUI();
        return;
    }

    const TypeErasedValue state = mContentManagerPtr->GetProviderStateForPath(path);
    const PVD::ProviderWrapper* provider = FindProviderFor(path, state);
    // A view is reused only within one provider. Going from folder A to B under the same provider
    // keeps it and calls `SetPath`; another provider, or none, removes it first.
    if (!provider || provider->GetIdentification() != mProviderID)
        RemoveCustomUI();
    if (!provider || !provider->HasCustomUI())
        return;

    mShownPath = std::move(path);
    mProviderState = state;
    mProvider = provider;
    mProviderID = provider->GetIdentification();
    if (mCustomView) {
        mCustomView->SetPath(mShownPath, mProviderState);
        return;
    }

    mCustomView = mProvider->GetCustomUISubView(mShownPath, mProviderState);
    // The path and provider stay recorded without a view, so `UpdateForCurrentPath` won't ask
    // again for this folder, though a directory change will.
    if (!mCustomView)
        return;
    // The panel's layout won't resize the container for a view that is as wide as the one before.
    mCustomView->UI_SetLocalRectF(UI_GetLocalRectF());
    mCustomView->UI_Show(true);
    ChildPushBack(mCustomView);
    mCustomView->OnInstalled();
    // Sent last, when the view is sized, shown and installed, so a listener that lays the panel
    // out can already read its preferred width.
    KRB::StationUtils::BroadcastMessage(mContentManagerPtr->GetStationID(), MediaBrowserCustomUIViewInstalledMessage());
}

const PVD::ProviderWrapper* MediaBrowserCustomUIContainer::FindProviderFor(const UTF16String& path,
                                                                           const TypeErasedValue& state) const
{
    const std::vector<PVD::ProviderWrapper*> providers = mContentManagerPtr->GetProviders();
    const PVD::DirectoryContents contents(path);
    // The first provider in the manager's order that can serve the folder wins; a later one isn't
    // weighed against it, however suitable.
    const auto found = std::ranges::find_if(providers, [&](const PVD::ProviderWrapper* provider) {
        return provider->CanProvideFor(path, state, contents, {}) != PVD::Suitability::None;
    });
    return found == providers.end() ? nullptr : *found;
}

} // namespace vyrmediabrowser
