#pragma once

#include <vyrmediabrowser/ThumbnailRequestor.h>

#include <TXV/Abort.h>

#include <atomic>

namespace vyrmediabrowser {

/// Finds the picture and the duration of one clip. It begins on the thumbnail executor, and may go on on a
/// project-item worker and end on the renderer's thread.
///
/// Unless it is aborted it announces exactly one `ThumbnailRequestCompleted`, even when a step throws or is never
/// called back.
class ThumbnailRequest final : public KRB::Implements<ThumbnailRequest, KRB::IThreadedQueueRequest, TXV::IAbort>
{
public:
    static constexpr KRB::Guid kClassID = KRB::Guid::StringToGUID("E3A85F10-7D29-46BC-8F43-5C09B6D1A7E2");

    /// Without a master clip, the function is asked for the path's.
    ThumbnailRequest(UTF16String path, HSK::MasterClipRef masterClip, ProjectItemRequestFunction requestProjectItems,
                     ImmutableString station);

    void Process() override;

    void Abort() { mAborted = true; }
    bool IsAborted() const override { return mAborted; }

    /// Announces the result on the user-interface thread, unless the request has been aborted by then.
    void PostResult(ThumbnailRequestCompleted result);

    /// Stands between the steps and `PostResult`.
    class Outcome;
    using OutcomePtr = boost::shared_ptr<Outcome>;

private:
    void OnProjectItems(HSK::ProjectItems items, const OutcomePtr& outcome);
    void RenderForMasterClip(const HSK::MasterClipRef& clip, const OutcomePtr& outcome);
    void RenderThumbnailFrame(const HSK::MasterClipRef& clip, KRB::ParamDimension maximum, const OutcomePtr& outcome);

    const UTF16String mPath;
    const HSK::MasterClipRef mMasterClip;
    ProjectItemRequestFunction mRequestProjectItems;
    const ImmutableString mStation;
    std::atomic<bool> mAborted = false;
};

/// The frame's rectangle when it fits, else the largest of its shape that does, at least a pixel each way.
KRB::ParamRect FitThumbnailRect(const KRB::ParamRect& frame, KRB::ParamDimension maximum);

/// Lets go of the renderer that all requests share; the next render makes another.
void ReleaseFrameRenderer();

} // namespace vyrmediabrowser
