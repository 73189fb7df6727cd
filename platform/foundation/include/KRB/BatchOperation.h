#pragma once

#include <KRB/Interface.h>
#include <KRB/Messaging.h>

namespace KRB {

/// A long operation of the host, to which whoever does a part of it reports.
class IBatchOperation : public virtual KRBUnknown
{
public:
    static constexpr Guid kInterfaceID = Guid::StringToGUID("9A41C6E0-2B7D-4E93-B5F8-61D0A3C7E248");

    /// Where the two messages below are posted.
    virtual ImmutableString GetStationID() const = 0;
    virtual void Finish() = 0;
};

struct UpdateOperationProgressMessage : MessageImpl<UpdateOperationProgressMessage>
{
    explicit UpdateOperationProgressMessage(float progress)
        : mProgress(progress)
    {}
    float mProgress; ///< 0 to 1.
};

struct UpdateOperationDescriptionMessage : MessageImpl<UpdateOperationDescriptionMessage>
{
    explicit UpdateOperationDescriptionMessage(UTF16String description)
        : mDescription(std::move(description))
    {}
    UTF16String mDescription;
};

} // namespace KRB
