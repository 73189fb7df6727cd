#pragma once

#include <PVD/Replies.h>
#include <vyrcore/Executor.h>
#include <vyrcore/LoggingFailures.h>

namespace PVD {

/// Each kind of read has a queue of its own, so that the tree's look into a thousand folders keeps no content waiting.
enum class ReadQueue {
    Containers, ///< Without a limit: reads that hang must not keep the user from going elsewhere.
    Roots,      ///< One at a time: of two quick changes of a list, the later must be reported last.
    Lookahead,
};

vyrcore::threads::AsyncExecutor& GetExecutor(ReadQueue queue);

/// A request on its way from a provider's answer, a `Value`, to the requester's `Message`.
/// `Process` puts the question to the provider.
template <class Value, class Message>
class PendingRequest : public AnswerableRequest<Value>
{
public:
    ProviderRequestRef StartHere()
    {
        if (!this->IsAborted() && !vyrcore::RunLoggingFailures("a provider", [this] { this->Process(); }))
            Complete(Value(), KRB::kResult_Failure);
        return Ref();
    }

    ProviderRequestRef StartOn(ReadQueue queue)
    {
        GetExecutor(queue).CallAsynchronously([self = Ref()] { self->StartHere(); });
        return Ref();
    }

    void Complete(Value value, KRB::Result result) override
    {
        if (this->IsAborted() || mIsComplete.exchange(true))
            return;
        Store(std::move(value));
        mMessage.mResult = result;
        vyrcore::threads::AsyncCallFromMainThread([self = Ref()] { self->Deliver(); }, mLane);
    }

protected:
    PendingRequest(KRB::ImmutableString station, vyrcore::threads::Lane lane)
        : mStation(std::move(station))
        , mLane(lane)
    {}

    ~PendingRequest() override
    {
        // The requester's data may hold things that belong to the user-interface thread.
        if constexpr (requires { mMessage.mRequestData; }) {
            if (mMessage.mRequestData && !vyrcore::threads::IsMainThread())
                vyrcore::threads::AsyncCallFromMainThread([data = std::move(mMessage.mRequestData)] {}, mLane);
        }
    }

    /// Puts the answer into `mMessage`.
    virtual void Store(Value value) = 0;

    KRB::InterfaceRef<PendingRequest> Ref() { return KRB::InterfaceRef<PendingRequest>(this); }

    Message mMessage;

private:
    void Deliver()
    {
        // Requesters keep their requests long after the reply, and these must not keep the payload alive.
        const Message message = std::move(mMessage);
        if (!this->IsAborted())
            KRB::StationUtils::BroadcastMessage(mStation, message);
    }

    std::atomic<bool> mIsComplete = false;
    const KRB::ImmutableString mStation;
    const vyrcore::threads::Lane mLane;
};

} // namespace PVD
