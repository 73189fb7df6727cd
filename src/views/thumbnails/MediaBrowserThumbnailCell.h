#pragma once

#include <vyrmediabrowser/ItemHandle.h>

#include <HSK/Project.h>
#include <TXV/VideoFrame.h>
#include <vyrmediaui/PlayerTransportBar.h>

#include <memory>
#include <optional>

namespace vyrmediabrowser {

/// One item of the thumbnail grid. Its key, name and path are those of the content manager's item, not copies.
/// User-interface thread only.
class MediaBrowserThumbnailCell final : public vyrcore::utility::RefCountedObject
{
public:
    /// `ownerStation` is where the cell asks for a frame of its clip.
    MediaBrowserThumbnailCell(ItemHandle item, HSK::ProjectRef project, ImmutableString ownerStation,
                              bool checkBoxMode);

    const ItemHandle& GetItem() const { return mItem; }
    const UTF16String& GetItemKey() const { return mItem.GetKey(); }
    const UTF16String& GetName() const { return *mName; }
    /// The item's path, normalised when it exists on disk.
    const UTF16String& GetFilePath() const { return mNormalizedPath ? *mNormalizedPath : mItem.GetPath(); }
    bool IsMediaFile() const;

    const ImmutableString& GetOwnerStation() const { return mOwnerStation; }

    /// The cell's index in the grid; -1 until it has one.
    std::int64_t GetUserData() const { return mUserData; }
    void SetUserData(std::int64_t data) { mUserData = data; }

    // Pictures

    /// The provider's picture.
    const TXV::VideoFrameRef& GetThumbnailFrame() const { return mThumbnailFrame; }
    void SetThumbnailFrame(TXV::VideoFrameRef frame);

    /// A frame of the clip itself, which is drawn in preference.
    const TXV::VideoFrameRef& GetRequestedFrame() const { return mRequestedFrame; }
    void SetRequestedFrame(TXV::VideoFrameRef frame);

    /// Shows the frame and the duration of the cell that this one replaces, until it has been given its own.
    void StandInWith(const MediaBrowserThumbnailCell& earlier);
    void DropStandIn();

    /// Whether the clip may yet yield a frame.
    void SetProjectItemPending(bool pending) { mProjectItemPending = pending; }
    /// Whether it has only a small picture of the provider's, and a frame of its clip should be asked for.
    bool WantsRequestedFrame() const;

    // Labels and the check box

    const UTF16String& GetDurationText() const { return mDurationText; }
    void SetDurationText(UTF16String text) { mDurationText = std::move(text); }
    /// A file's size, or the number of a folder's items.
    const UTF16String& GetSizeText() const { return mSizeText; }
    void SetSizeText(UTF16String text) { mSizeText = std::move(text); }

    bool HasCheckBox() const { return mCheckBoxMode; }
    bool IsChecked() const { return mChecked; }
    void SetChecked(bool checked) { mChecked = checked; }

    // How the cell was drawn last

    MediaBrowserIconViewType GetIconViewType() const { return mIconViewType; }
    void SetIconViewType(MediaBrowserIconViewType type) { mIconViewType = type; }
    KRB::ParamRect GetPictureRect() const;
    void SetPictureRect(const vyrui::RectF& rect) { mPictureRect = rect; }
    bool IsInCheckBox(KRB::ParamPoint point) const;
    void SetCheckBoxRect(const KRB::ParamRect& rect) { mCheckBoxRect = rect; }

    // Players

    /// Whether it is a media file of which the provider expects to make a project item.
    bool MayHaveClip() const { return mHoverScrubEnabled && IsMediaFile(); }
    void SetHoverScrubEnabled(bool enabled) { mHoverScrubEnabled = enabled; }

    /// The clip that the selection player showed last for this cell; empty when it never has.
    const HSK::MasterClipRef& GetMasterClip() const { return mMasterClip; }
    void SetMasterClip(HSK::MasterClipRef clip) { mMasterClip = std::move(clip); }
    /// That clip's marks, each `kTime_Invalid` when there is none. Answers whether there is a clip.
    bool GetInOutPoints(TickTime& in, TickTime& out) const;

    /// Null unless the selection player and its bar are attached to this cell.
    const vyrmediaui::PlayerTransportBarPtr& GetTransportBar() const { return mTransportBar; }
    void SetTransportBar(vyrmediaui::PlayerTransportBarPtr bar) { mTransportBar = std::move(bar); }

private:
    const ItemHandle mItem;
    const UTF16String* const mName;                           ///< Looked up once, since a sort asks for it many times.
    const std::unique_ptr<const UTF16String> mNormalizedPath; ///< Only when it differs from the item's.
    const HSK::ProjectRef mProject;
    const ImmutableString mOwnerStation;
    std::int64_t mUserData = -1;

    TXV::VideoFrameRef mThumbnailFrame;
    TXV::VideoFrameRef mRequestedFrame;
    UTF16String mDurationText;
    UTF16String mSizeText;
    HSK::MasterClipRef mMasterClip;
    vyrmediaui::PlayerTransportBarPtr mTransportBar;

    vyrui::RectF mPictureRect;
    KRB::ParamRect mCheckBoxRect;
    MediaBrowserIconViewType mIconViewType = MediaBrowserIconViewType_Standard;

    mutable std::optional<bool> mIsMediaFile;
    const bool mCheckBoxMode;
    bool mChecked = false;
    bool mProjectItemPending = true;
    bool mHoverScrubEnabled = true;
    bool mRequestedFrameIsStandIn = false;
};

using ThumbnailCellPtr = boost::intrusive_ptr<MediaBrowserThumbnailCell>;

} // namespace vyrmediabrowser
