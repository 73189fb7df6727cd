#include <PVD/ProviderWrapper.h>

#include "PendingRequest.h"

#include <PVD/CustomUIView.h>
#include <vyrui/Menu.h>

#include <mutex>

namespace PVD {
namespace {

using vyrcore::threads::Lane;

class ContentRequest final : public PendingRequest<ItemMap, GetContentMessage>
{
public:
    struct Callbacks
    {
        ProviderWrapper::ProgressCallback mProgress;
        ProviderWrapper::UnavailableCallback mUnavailable;
    };

    ContentRequest(ProviderWrapper* provider, ContentQuery query, Callbacks callbacks,
                   const KRB::ImmutableString& station)
        : PendingRequest(station, Lane::Normal)
        , mProvider(provider->GetProvider())
        , mQuery(std::move(query))
        , mCallbacks(std::move(callbacks))
    {
        mMessage.mPath = mQuery.mPath;
        mMessage.mFields = mQuery.mFields;
        mMessage.mProvider = provider;
    }

    void Process() override { mProvider.ReadContent(mQuery, ContentReply(Ref())); }

    void Abort() override
    {
        PendingRequest::Abort();
        EndReports();
    }

    void ReportProgress(const UTF16String& text, double fraction) override
    {
        const std::lock_guard lock(mReportMutex);
        if (const auto report = mCallbacks.mProgress)
            report(text, fraction);
    }

    void ReportUnavailable(const UTF16String& text) override
    {
        const std::lock_guard lock(mReportMutex);
        if (const auto report = mCallbacks.mUnavailable)
            report(text);
    }

private:
    void Store(ItemMap items) override
    {
        EndReports();
        mMessage.mItems = boost::make_shared<ItemMap>(std::move(items));
    }

    void EndReports()
    {
        const std::lock_guard lock(mReportMutex);
        mCallbacks = {};
    }

    Provider& mProvider;
    const ContentQuery mQuery;

    /// Held during a report, so that none is still under way when the panel has moved on to the next container.
    /// A callback may abort its own request, which is why the mutex is recursive and a copy of the callback is called.
    std::recursive_mutex mReportMutex;
    Callbacks mCallbacks;
};

class ThumbnailRequest final : public PendingRequest<TXV::VideoFrameRef, GetThumbnailMessage>
{
public:
    ThumbnailRequest(Provider& provider, KRB::ObjectPtr<ProviderThumbnailRequestData> data,
                     const KRB::ImmutableString& station)
        : PendingRequest(station, Lane::Background)
        , mProvider(provider)
    {
        mMessage.mRequestData = std::move(data);
    }

    void Process() override { mProvider.RequestThumbnail(*mMessage.mRequestData, ThumbnailReply(Ref())); }

private:
    void Store(TXV::VideoFrameRef frame) override { mMessage.mFrame = std::move(frame); }

    Provider& mProvider;
};

} // namespace

ProviderWrapper::ProviderWrapper(std::shared_ptr<Provider> provider)
    : mProvider(std::move(provider))
{
    VYR_REQUIRE(mProvider != nullptr);
}

FieldSet ProviderWrapper::GetFieldList() const
{
    FieldSet fields;
    for (const Column& column : mProvider->GetDescription().mColumns)
        fields.insert(column.mField);
    return fields;
}

std::vector<UTF16String> ProviderWrapper::GetDefaultFieldList() const
{
    std::vector<UTF16String> fields;
    for (const Column& column : mProvider->GetDescription().mColumns) {
        if (column.mIsDefault)
            fields.push_back(column.mField);
    }
    return fields;
}

FieldLabelMap ProviderWrapper::GetFieldLabelList() const
{
    FieldLabelMap labels;
    for (const Column& column : mProvider->GetDescription().mColumns) {
        if (!column.mLabelKey.empty())
            labels.emplace(column.mField, column.mLabelKey);
    }
    return labels;
}

Suitability ProviderWrapper::CanProvideFor(const UTF16String& path, const TypeErasedValue& state,
                                           const DirectoryContents& contents, const AbortFunction& isAborted) const
{
    Suitability suitability = Suitability::None;
    vyrcore::RunLoggingFailures("a provider",
                                [&] { suitability = mProvider->CanProvideFor(path, state, contents, isAborted); });
    return suitability;
}

void ProviderWrapper::SetGetContentProgressCallback(ProgressCallback callback)
{
    mProgressCallback = std::move(callback);
}

void ProviderWrapper::SetGetContentUnavailableCallback(UnavailableCallback callback)
{
    mUnavailableCallback = std::move(callback);
}

ProviderRequestRef ProviderWrapper::RequestContent(const UTF16String& path, const TypeErasedValue& state,
                                                   const FieldSet& fields, const KRB::ImmutableString& station) const
{
    // The host owns every wrapper as a changeable object, and replies name it as the host does.
    auto* self = const_cast<ProviderWrapper*>(this);
    return KRB::Make<ContentRequest>(self, ContentQuery{path, state, fields},
                                     ContentRequest::Callbacks{mProgressCallback, mUnavailableCallback}, station)
        ->StartOn(ReadQueue::Containers);
}

ProviderRequestRef ProviderWrapper::RequestThumbnail(KRB::ObjectPtr<ProviderThumbnailRequestData> data,
                                                     const KRB::ImmutableString& station) const
{
    VYR_REQUIRE(data != nullptr);
    return KRB::Make<ThumbnailRequest>(*mProvider, std::move(data), station)->StartHere();
}

unsigned ProviderWrapper::GetMaximumThumbnailHeight(unsigned height) const
{
    return mProvider->GetMaximumThumbnailHeight(height);
}

ItemMap ProviderWrapper::GetProviderLibraryItems() const
{
    return mProvider->GetLibraryItems();
}

const ProjectItemProvider* ProviderWrapper::GetProjectItemProvider() const
{
    return mProvider->GetProjectItemProvider();
}

bool ProviderWrapper::ShouldMonitorPath(const UTF16String& path) const
{
    return mProvider->ShouldMonitorPath(path);
}

void ProviderWrapper::MonitorPath(const UTF16String& path, const TypeErasedValue& state) const
{
    mProvider->MonitorPath(path, state);
}

void ProviderWrapper::StopMonitoringPath(const UTF16String& path, const TypeErasedValue& state) const
{
    mProvider->StopMonitoringPath(path, state);
}

bool ProviderWrapper::IsCurrentOrDescendentDirectory(const UTF16String& current, const UTF16String& path) const
{
    return mProvider->DependsOn(current, path);
}

void ProviderWrapper::PostProcessContextMenu(vyrui::ui::UI_Menu& menu, const std::vector<UTF16String>& paths,
                                             const ValueList& states) const
{
    for (const MenuEntry& entry : mProvider->GetMenuEntries(paths, states)) {
        bool enabled = true;
        OnMenuItemIDStatus(entry.GetMenuItemID(), paths, states, enabled);
        menu.AppendItem(entry.GetDisplayName(), entry.GetMenuItemID(), enabled);
    }
}

bool ProviderWrapper::OnMenuItemID(unsigned id, const std::vector<UTF16String>& paths, const ValueList& states) const
{
    return mProvider->OnMenuItemID(id, paths, states);
}

bool ProviderWrapper::OnMenuItemIDStatus(unsigned id, const std::vector<UTF16String>& paths, const ValueList& states,
                                         bool& enabled) const
{
    return mProvider->OnMenuItemIDStatus(id, paths, states, enabled);
}

bool ProviderWrapper::DoesPathSupportVersionCommand(const UTF16String& path, const TypeErasedValue& state) const
{
    return mProvider->GetVersionInfo(path, state).has_value();
}

UTF16String ProviderWrapper::GetVersionInfoString(const UTF16String& path, const TypeErasedValue& state) const
{
    return mProvider->GetVersionInfo(path, state).value_or(UTF16String());
}

bool ProviderWrapper::HasCustomUI() const
{
    return mProvider->HasCustomUI();
}

bool ProviderWrapper::GetCustomUIControlButtonParams(CustomUIButton::ImageSupply& supplyImage,
                                                     KRB::UTF8String& imageBaseName, UTF16String& toolTip) const
{
    const std::optional<CustomUIButton> button = mProvider->GetCustomUIButton();
    if (!button)
        return false;
    supplyImage = button->mSupplyImage;
    imageBaseName = button->mImageBaseName;
    toolTip = button->mToolTip;
    return true;
}

boost::intrusive_ptr<CustomUIView> ProviderWrapper::GetCustomUISubView(const UTF16String& path,
                                                                       const TypeErasedValue& state) const
{
    return mProvider->CreateCustomUIView(path, state);
}

} // namespace PVD
