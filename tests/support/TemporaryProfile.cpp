/*
 * Points the user-profile directory at the innermost living profile and resets the backend at each
 * switch. A profile remembers the one it displaced, so nested ones must end in reverse order.
 */
#include "support/TemporaryProfile.h"

#include <HSK/Backend.h>
#include <KRB/Paths.h>
#include <vyrcore/Error.h>

namespace support {
namespace {

const TemporaryProfile* sInForce = nullptr;

void UseProfile(vyrcore::UTF16View path)
{
    KRB::DirectoryRegistry::RegisterDirectory(KRB::DirectoryRegistry::kUserProfile, path);
    HSK::SetBackend(nullptr);
}

} // namespace

TemporaryProfile::TemporaryProfile()
    : mOuter(std::exchange(sInForce, this))
{
    Restart();
}

TemporaryProfile::~TemporaryProfile()
{
    // The base class deletes the folder after this body, when the outer profile is already in
    // force.
    sInForce = mOuter;
    UseProfile(mOuter ? mOuter->Path() : u"");
}

void TemporaryProfile::Restart() const
{
    UseProfile(Path());
}

const TemporaryProfile& Profile()
{
    VYR_REQUIRE(sInForce != nullptr);
    return *sInForce;
}

} // namespace support
