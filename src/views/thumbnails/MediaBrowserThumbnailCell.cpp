/*
 * Works out what one grid item shows: which path names it, whether it counts as a media file, and
 * when the provider's small picture calls for a frame of the clip. A cell that replaces another
 * can borrow its frame and duration, and the picture setters decide how long the borrowed frame
 * stays. The media test is run on first need and its answer kept.
 */
#include "views/thumbnails/MediaBrowserThumbnailCell.h"

#include "model/FileUtilities.h"
#include "views/IntGeometry.h"

#include <KRB/Paths.h>

namespace vyrmediabrowser {
namespace {

// A provider's picture that is no wider is taken for an icon; a wider one is good enough to keep.
constexpr int kWidestPlaceholder = 128;

std::unique_ptr<const UTF16String> NormalizeIfNeeded(UTF16View path)
{
    if (KRB::PathUtils::IsNormalizedPath(path))
        return nullptr;
    auto normalized = std::make_unique<UTF16String>(path);
    NormalizeExistingPath(*normalized);
    return normalized;
}

} // namespace

// `mItem` must stay declared ahead of `mName` and `mNormalizedPath`. Both are initialised from the
// member, because the parameter has been moved from by then.
MediaBrowserThumbnailCell::MediaBrowserThumbnailCell(ItemHandle item, HSK::ProjectRef project,
                                                     ImmutableString ownerStation, bool checkBoxMode)
    : mItem(std::move(item))
    , mName(&mItem.GetName())
    , mNormalizedPath(NormalizeIfNeeded(mItem.GetPath()))
    , mProject(std::move(project))
    , mOwnerStation(std::move(ownerStation))
    , mCheckBoxMode(checkBoxMode)
{}

bool MediaBrowserThumbnailCell::IsMediaFile() const
{
    if (!mIsMediaFile)
        mIsMediaFile = vyrmediabrowser::IsMediaFile(GetFilePath(), mItem.IsFolder());
    return *mIsMediaFile;
}

void MediaBrowserThumbnailCell::SetThumbnailFrame(TXV::VideoFrameRef frame)
{
    mThumbnailFrame = std::move(frame);
    if (mThumbnailFrame && !WantsRequestedFrame())
        DropStandIn();
}

void MediaBrowserThumbnailCell::SetRequestedFrame(TXV::VideoFrameRef frame)
{
    mRequestedFrame = std::move(frame);
    mRequestedFrameIsStandIn = false;
}

void MediaBrowserThumbnailCell::StandInWith(const MediaBrowserThumbnailCell& earlier)
{
    mRequestedFrame = earlier.mRequestedFrame;
    mDurationText = earlier.mDurationText;
    mRequestedFrameIsStandIn = true;
}

// Only a borrowed frame goes. A frame of the cell's own stays, and so does a borrowed duration
// text.
void MediaBrowserThumbnailCell::DropStandIn()
{
    if (mRequestedFrameIsStandIn)
        SetRequestedFrame(nullptr);
}

bool MediaBrowserThumbnailCell::WantsRequestedFrame() const
{
    // `IsMediaFile` is asked last, so a cell that fails a cheaper test never causes the file to be
    // examined.
    return mProjectItemPending && (!mRequestedFrame || mRequestedFrameIsStandIn) && mThumbnailFrame &&
           mThumbnailFrame->GetBounds().Width() <= kWidestPlaceholder && IsMediaFile();
}

KRB::ParamRect MediaBrowserThumbnailCell::GetPictureRect() const
{
    return ToIntRect(mPictureRect);
}

bool MediaBrowserThumbnailCell::IsInCheckBox(KRB::ParamPoint point) const
{
    return !mCheckBoxRect.IsEmpty() && ContainsInclusive(mCheckBoxRect, point);
}

bool MediaBrowserThumbnailCell::GetInOutPoints(TickTime& in, TickTime& out) const
{
    in = mMasterClip ? mMasterClip->GetInPoint() : vyrmediatypes::kTime_Invalid;
    // Both marks are written even without a clip, so the caller never reads stale values.
    out = mMasterClip ? mMasterClip->GetOutPoint() : vyrmediatypes::kTime_Invalid;
    return static_cast<bool>(mMasterClip);
}

} // namespace vyrmediabrowser
