#pragma once

#include <functional>

namespace QRW {

/// While one lives, the reads on its thread that go through a whole file, to count its pictures, give up once
/// `shouldStop` says so, and the probe or decoder that they were for fails. For a worker, around work that its
/// requester may withdraw and that reaches the media layer through interfaces with no way to say so. Scopes nest; the
/// innermost counts.
class StopScope
{
public:
    explicit StopScope(std::function<bool()> shouldStop);
    ~StopScope();
    StopScope(const StopScope&) = delete;
    StopScope& operator=(const StopScope&) = delete;

    /// What the innermost scope of this thread says; false outside any.
    static bool ShouldStop();

private:
    std::function<bool()> mShouldStop;
    StopScope* mOuter;
};

} // namespace QRW
