#include "PendingRequest.h"

#include <array>

namespace PVD {

using namespace vyrcore::threads;

AsyncExecutor& GetExecutor(ReadQueue queue)
{
    // Enough that a dead drive or two don't stop the rest, and few enough to leave the pool to what is being shown.
    constexpr int kLookaheadThreads = 4;

    // In the order of ReadQueue.
    static const auto& sExecutors = *new std::array<AsyncExecutorPtr, 3>{
        CreateThreadPerTaskExecutor(),
        CreateSubExecutor(CreateIOBoundExecutor(), /*threadLimit=*/1),
        CreateSubExecutor(CreateIOBoundExecutor(), kLookaheadThreads),
    };
    return *sExecutors[static_cast<std::size_t>(queue)];
}

} // namespace PVD
