#include <vyrmediabrowser/MediaBrowserContentManager.h>

#include "model/DirectoryProviderList.h"
#include "model/FileUtilities.h"
#include "model/PathMonitor.h"
#include "model/ProviderThumbnails.h"

#include <KRB/Paths.h>
#include <PVD/ProviderHost.h>
#include <PVD/ProviderWrapper.h>

#include <algorithm>

namespace vyrmediabrowser {
namespace {

using Providers = std::vector<PVD::ProviderWrapper*>;

void AbortAndRelease(PVD::ProviderRequestRef& request)
{
    if (const auto pending = std::exchange(request, nullptr))
        pending->Abort();
}

/// The providers as a panel of that configuration offers them.
Providers ArrangeProviders(Providers providers, const MediaBrowserConfiguration& configuration)
{
    if (!configuration.mDefaultProviderID.empty()) {
        std::stable_partition(providers.begin(), providers.end(), [&](const PVD::ProviderWrapper* provider) {
            return provider->GetIdentification() == configuration.mDefaultProviderID;
        });
    }
    if (configuration.mIsMediaOnlyView && providers.size() > 1)
        std::erase_if(providers, std::mem_fn(&PVD::ProviderWrapper::IsProjectBasedProvider));
    return providers;
}

} // namespace

void MediaBrowserContentManager::OpenPath(UTF16String path, TypeErasedValue providerState, OpenPathOptions options)
{
    const bool changed = path != mCurrentPath;
    if (!options.mRequest) {
        if (!changed)
            CloseContainer();
        return;
    }
    if (!changed && !options.mForce)
        return;

    AbortRequests();
    if (changed) {
        mMonitor->StopMonitoringContainer();
        mCurrentPath = path;
        mProviderState = providerState;
    }
    if (mCurrentPath != mPreviousPath || options.mForceClear)
        ClearContents();
    NotifyStartGetContentProgress();

    // A callback may have opened something meanwhile.
    AbortAndRelease(mProviderListRequest);
    mProviderListRequest = PVD::ProviderHost::RequestProviderList(path, providerState, mStation);
    mContentState = ContentState::ProvidersRequested;
}

void MediaBrowserContentManager::CloseContainer()
{
    if (!mCurrentPath.empty()) {
        AbortRequests();
        ClearContents();
        NotifyEndGetContentProgress();
        mMonitor->StopMonitoring();
        mMonitor->StopMonitoringContainer();
        mCurrentPath.clear();
    }
    NotifyUpdateProviderState();
    mContentState = ContentState::NoContainer;
}

void MediaBrowserContentManager::AbortRequests()
{
    AbortAndRelease(mProviderListRequest);
    AbortAndRelease(mContentRequest);
    mThumbnails->AbortThumbnailRequests();
}

void MediaBrowserContentManager::OnProviderListChanged(const PVD::GetProviderListMessage& reply)
{
    if (KRB::Failed(reply.mResult) || reply.mPath != mCurrentPath)
        return;

    const bool anyListed = !reply.mProviders.empty();
    if (anyListed)
        mProviders = ArrangeProviders(reply.mProviders, mConfiguration);
    if (anyListed && !mProviders.empty()) {
        PVD::ProviderWrapper* wanted = FindProvider(GetProviderIdentificationForPath(mCurrentPath));
        PVD::ProviderWrapper& provider = wanted ? *wanted : *mProviders.front();
        UseProvider(provider);

        PVD::FieldSet fields;
        BuildFieldList(fields);
        NotifyUpdateProviderState();
        RequestContent(provider, std::move(fields));
    }
    mContentState = ContentState::ProviderChosen;
}

void MediaBrowserContentManager::UseProvider(PVD::ProviderWrapper& provider)
{
    if (&provider == mCurrentProvider)
        return;
    ClearContents();
    NotifyProviderChanged(GetCurrentProviderIdentification(), provider.GetIdentification());
    mCurrentProvider = &provider;
    mMonitor->SetProvider(&provider);
}

void MediaBrowserContentManager::RequestContent(PVD::ProviderWrapper& provider, PVD::FieldSet fields)
{
    fields.insert({PVD::kPathField, PVD::kNameField});
    AbortAndRelease(mContentRequest);
    mThumbnails->AbortThumbnailRequests();

    // Panels share the provider, so each installs its own callbacks for every request. The provider lives as long as
    // the process, so it must not keep the manager alive.
    provider.SetGetContentProgressCallback([weak = weak_from_this()](const UTF16String& text, double progress) {
        if (const auto self = weak.lock())
            self->NotifyGetContentProgress(text, progress);
    });
    provider.SetGetContentUnavailableCallback([weak = weak_from_this()](const UTF16String& text) {
        if (const auto self = weak.lock())
            self->NotifyGetContentUnavailable(text);
    });
    mContentRequest = provider.RequestContent(mCurrentPath, mProviderState, fields, mStation);
}

UTF16String MediaBrowserContentManager::GetProviderIdentificationForPath(const UTF16String& path) const
{
    const UTF16String chosen = mDirectoryProviderList->GetProviderForPath(path);
    const UTF16String& configured = mConfiguration.mDefaultProviderID;
    return chosen == PVD::ProviderHost::sBestProvider && !configured.empty() ? configured : chosen;
}

bool MediaBrowserContentManager::SelectProvider(const UTF16String& providerID)
{
    const PVD::ProviderWrapper* provider = FindProvider(providerID);
    if (mCurrentPath.empty() || !provider || !mCurrentProvider || provider == mCurrentProvider)
        return true;

    // The first provider is the one that a container gets anyway.
    if (provider == mProviders.front())
        mDirectoryProviderList->ClearProviderForPath(mCurrentPath);
    else
        mDirectoryProviderList->SetProviderForPath(mCurrentPath, providerID);
    OpenPath(mCurrentPath, mProviderState, {.mForce = true});
    return true;
}

void MediaBrowserContentManager::OnDirectoryChanged(const UTF16String& path)
{
    const PVD::ProviderWrapper* provider = mCurrentProvider;
    if (provider && !mCurrentPath.empty() &&
        provider->IsCurrentOrDescendentDirectory(mCurrentPath, ToContainerPath(path)))
        OpenPath(mCurrentPath, mProviderState, {.mForce = true, .mForceClear = true});
}

void MediaBrowserContentManager::OnVersionChanged(const UTF16String& path, const TypeErasedValue& state)
{
    if (GetProviderStateForPath(path) == state)
        OnDirectoryChanged(path);
}

void MediaBrowserContentManager::OnVisibilityChanged(bool visible)
{
    if (mMonitor->SetVisible(visible))
        OnDirectoryChanged(mCurrentPath);
}

} // namespace vyrmediabrowser
