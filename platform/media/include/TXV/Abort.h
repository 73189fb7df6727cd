#pragma once

#include <KRB/Interface.h>

namespace TXV {

/// Lets slow work ask whether anyone still wants its result. Any thread.
class IAbort : public virtual KRB::KRBUnknown
{
public:
    static constexpr KRB::Guid kInterfaceID = KRB::Guid::StringToGUID("3F95B1C8-6E02-4A7D-B4C3-28F7A9E05D16");

    virtual bool IsAborted() const = 0;
};

} // namespace TXV
