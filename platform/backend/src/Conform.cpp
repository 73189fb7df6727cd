/*
 * Reads the start of a clip's media file ahead on a background thread. The flag in `ConformState`
 * links the calls: `InitiateAsyncConform` sets it and queues a task, `CancelConform` clears it,
 * and the task looks at it again before it touches the disk.
 */
#include <HSK/Conform.h>

#include "ConformState.h"
#include "System.h"

#include <vyrcore/Executor.h>

namespace QRW::ConformUtils {
namespace {

// The header and the first moments of sound; little enough to ask for a large selection.
constexpr std::int64_t kPrefetchedBytes = std::int64_t{256} << 10;

vyrcore::threads::AsyncExecutor& GetExecutor()
{
    using namespace vyrcore::threads;
    static const auto& sExecutor = *new AsyncExecutorPtr(CreateSubExecutor(CreateIOBoundExecutor(), /*threadLimit=*/1));
    return *sExecutor;
}

} // namespace

void InitiateAsyncConform(const HSK::MasterClipRef& clip)
{
    const auto media = HSK::MasterClipUtils::GetMedia(clip);
    const auto state = clip.Query<HSK::ConformState>();
    // `SetWanted` comes last so that only a clip with audio is marked, and a second request while
    // the first stands queues nothing.
    if (!media || !media->HasMediaType(HSK::kMediaType_Audio) || !state || !state->SetWanted(true))
        return;

    GetExecutor().CallAsynchronously([media, state] {
        if (state->IsWanted())
            HSK::system::PrefetchFile(media->GetFile().mPath, kPrefetchedBytes);
    });
}

void CancelConform(const HSK::ProjectItemRef& item)
{
    if (const auto state = HSK::ProjectItemUtils::GetMasterClip(item).Query<HSK::ConformState>())
        state->SetWanted(false);
}

bool IsConformWanted(const HSK::MasterClipRef& clip)
{
    const auto state = clip.Query<HSK::ConformState>();
    return state && state->IsWanted();
}

} // namespace QRW::ConformUtils
