/*
 * Chains nested stop checks per thread and asks only the innermost.
 */
#include <QRW/StopScope.h>

#include <utility>

namespace QRW {
namespace {

thread_local StopScope* tInnermost = nullptr;

} // namespace

StopScope::StopScope(std::function<bool()> shouldStop)
    : mShouldStop(std::move(shouldStop))
    , mOuter(std::exchange(tInnermost, this))
{}

StopScope::~StopScope()
{
    // Scopes must end innermost first, on the thread that began them.
    tInnermost = mOuter;
}

bool StopScope::ShouldStop()
{
    return tInnermost && tInnermost->mShouldStop && tInnermost->mShouldStop();
}

} // namespace QRW
