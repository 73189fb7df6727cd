#pragma once

#include <vyrmediabrowser/MenuEntryHandler.h>

#include <KRB/Messaging.h>
#include <TXV/Abort.h>

#include <atomic>

namespace vyrmediabrowser {

/// Whether the items are wanted for a first look only. Such items will not do for the other intents.
constexpr bool IsPreviewIntent(GetProjectItem_Intent intent)
{
    return intent == GetProjectItem_Intent_General || intent == GetProjectItem_Intent_HoverPreview;
}

/// Finds the project items of some paths, on a worker thread, and hands them to a completion there.
/// Aborted or not, it then posts `ProjectItemRequestCompleted`.
class ProjectItemRequest final : public KRB::Implements<ProjectItemRequest, KRB::IThreadedQueueRequest, TXV::IAbort>
{
public:
    static constexpr KRB::Guid kClassID = KRB::Guid::StringToGUID("97D04B6E-3C81-4F5A-A2E7-1B68F9C3D420");

    ProjectItemRequest(std::vector<UTF16String> paths, const PVD::ProviderWrapper* provider,
                       ProjectItemsCompletion completion, GetProjectItem_Intent intent, ImmutableString station);

    void Process() override;

    /// Answers whether it was aborted before.
    bool Abort() { return mAborted.exchange(true); }
    bool IsAborted() const override { return mAborted; }

    const std::vector<UTF16String>& GetPaths() const { return mPaths; }
    GetProjectItem_Intent GetIntent() const { return mIntent; }
    /// Only once the message has arrived.
    const HSK::ProjectItems& GetResults() const { return mResults; }

private:
    HSK::ProjectItems FindProjectItems() const;

    const std::vector<UTF16String> mPaths;
    const PVD::ProviderWrapper* const mProvider;
    ProjectItemsCompletion mCompletion;
    const GetProjectItem_Intent mIntent;
    const ImmutableString mStation;
    std::atomic<bool> mAborted = false;
    HSK::ProjectItems mResults;
};

using ProjectItemRequestRef = KRB::InterfaceRef<ProjectItemRequest>;

struct ProjectItemRequestCompleted : KRB::MessageImpl<ProjectItemRequestCompleted>
{
    explicit ProjectItemRequestCompleted(ProjectItemRequestRef request)
        : mRequest(std::move(request))
    {}

    ProjectItemRequestRef mRequest;
};

} // namespace vyrmediabrowser
