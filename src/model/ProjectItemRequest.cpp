#include "model/ProjectItemRequest.h"

#include <vyrmediabrowser/ProjectItemUtilities.h>

#include <QRW/StopScope.h>
#include <vyrcore/LoggingFailures.h>

namespace vyrmediabrowser {

ProjectItemRequest::ProjectItemRequest(std::vector<UTF16String> paths, const PVD::ProviderWrapper* provider,
                                       ProjectItemsCompletion completion, GetProjectItem_Intent intent,
                                       ImmutableString station)
    : mPaths(std::move(paths))
    , mProvider(provider)
    , mCompletion(std::move(completion))
    , mIntent(intent)
    , mStation(std::move(station))
{}

void ProjectItemRequest::Process()
{
    if (!IsAborted() && !mPaths.empty()) {
        // Probing a file may read it through, which a folder that is left no longer waits for.
        const QRW::StopScope stop([this] { return IsAborted(); });
        vyrcore::RunLoggingFailures("finding project items", [this] { mResults = FindProjectItems(); });
    }
    if (!IsAborted() && mCompletion)
        vyrcore::RunLoggingFailures("a project-item completion", [this] { mCompletion(mResults); });

    // What the completion holds may in turn hold the requestor, which holds this request.
    mCompletion.clear();
    KRB::StationUtils::PostMessageToUIThread(mStation, ProjectItemRequestCompleted(ProjectItemRequestRef(this)),
                                             vyrcore::threads::Lane::Background);
}

HSK::ProjectItems ProjectItemRequest::FindProjectItems() const
{
    const bool forPreview = IsPreviewIntent(mIntent);
    HSK::ProjectItems items;
    KRB::Result result = GetProjectItemsFromProvider(mPaths, forPreview, mProvider, items, /*allowImport=*/true);
    if (items.empty())
        result = GetProjectItemsFromProvider(mPaths, !forPreview, mProvider, items, /*allowImport=*/true);
    if (KRB::Failed(result))
        items.clear();
    return items;
}

} // namespace vyrmediabrowser
