#include <vyrcore/Guid.h>

#include <atomic>

namespace vyrcore::utility {

Guid Guid::CreateUnique()
{
    // A written identifier has its version digit in the high half, so none is equal to one of these.
    static std::atomic<std::uint64_t> sCount = 0;
    return {.mHigh = 0, .mLow = ++sCount};
}

} // namespace vyrcore::utility
