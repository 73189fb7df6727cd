#pragma once

#include <KRB/Interface.h>

#include <atomic>

namespace HSK {

/// Whether a master clip's sound is to be made ready. The backend's own clips answer for it.
class ConformState : public virtual KRB::KRBUnknown
{
public:
    static constexpr KRB::Guid kInterfaceID = KRB::Guid::StringToGUID("B84D27E1-63FA-4C59-A0E7-5C19D3F8062B");

    bool IsWanted() const { return mWanted; }

    /// Answers whether that is a change.
    bool SetWanted(bool wanted) { return mWanted.exchange(wanted) != wanted; }

private:
    std::atomic<bool> mWanted = false;
};

} // namespace HSK
