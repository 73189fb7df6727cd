#pragma once

#include <vyrcore/Executor.h>

namespace vyrmediaui {

/// Where players decode: a queue of their own, so that they never wait behind thumbnails.
inline vyrcore::threads::AsyncExecutor& GetPlayerExecutor()
{
    using namespace vyrcore::threads;
    static const auto& executor = *new AsyncExecutorPtr(CreateSubExecutor(CreateIOBoundExecutor(), kNoThreadLimit));
    return *executor;
}

} // namespace vyrmediaui
