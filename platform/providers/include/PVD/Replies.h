#pragma once

#include <PVD/Requests.h>

/// A provider's end of a request. A reply may be copied, kept, and used from any thread. The first answer or failure
/// counts and later ones are ignored; a reply that is never answered holds nobody up.
namespace PVD {

/// What a reply hands its answer to.
template <class Value>
class AnswerableRequest : public ProviderRequest
{
public:
    virtual void Complete(Value value, KRB::Result result) = 0;
    virtual void ReportProgress(const UTF16String& /*text*/, double /*fraction*/) {}
    virtual void ReportUnavailable(const UTF16String& /*text*/) {}
};

template <class Value>
class Reply
{
public:
    explicit Reply(KRB::InterfaceRef<AnswerableRequest<Value>> request)
        : mRequest(std::move(request))
    {}

    /// Whether nobody wants the answer any more. Long work asks now and then, and just stops.
    bool IsAborted() const { return mRequest->IsAborted(); }

    void Answer(Value value) const { mRequest->Complete(std::move(value), KRB::kSuccess); }
    void Fail(KRB::Result result = KRB::kResult_Failure) const { mRequest->Complete(Value(), result); }

protected:
    KRB::InterfaceRef<AnswerableRequest<Value>> mRequest;
};

inline constexpr double kUnknownProgress = -1.0;

class ContentReply : public Reply<ItemMap>
{
public:
    using Reply::Reply;

    /// `fraction` runs from 0 to 1, or is `kUnknownProgress`. Report once before anything slow: the panel looks out
    /// for an unavailable text only while there is progress.
    void ReportProgress(const UTF16String& text, double fraction) const { mRequest->ReportProgress(text, fraction); }

    /// Tells the user why the container can't be shown. Answer afterwards, with no items.
    void ReportUnavailable(const UTF16String& text) const { mRequest->ReportUnavailable(text); }
};

using PossibleContentReply = Reply<bool>;
using ThumbnailReply = Reply<TXV::VideoFrameRef>;

} // namespace PVD
