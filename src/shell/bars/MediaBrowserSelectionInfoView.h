#pragma once

#include "model/TaskQueue.h"

#include <vyrmediabrowser/MediaBrowserContentManager.h>
#include <vyrui/Timer.h>
#include <vyrui/controls/StaticText.h>

#include <boost/smart_ptr/weak_ptr.hpp>

namespace vyrmediabrowser {

struct MediaBrowserTotalInfoUpdated;

/// The bar under the content that tells the number, the total duration and the total size of the checked items.
class MediaBrowserSelectionInfoView : public vyrui::ui::UI_SubView, public KRB::Listener
{
public:
    MediaBrowserSelectionInfoView();
    ~MediaBrowserSelectionInfoView() override;

    /// Called once, before anything else.
    void CreateTextLines();
    void ResetTexts();

    /// Adds up the checked items in the background, in place of a calculation that is under way.
    void StartTotalCalculation(const ContentManagerPtr& contentManager);

    /// An item has been measured: a total that may have been waiting for it is calculated again, shortly.
    void OnItemMeasured();

    virtual void LayoutTextLines(const KRB::ParamRect& rect);

    void UI_SizeChanged(const vyrui::RectF& localRect) override;
    void UI_Draw(vyrui::pintrix::Pintrix* context) override;

private:
    using TextPtr = boost::intrusive_ptr<vyrui::controls::UI_StaticText>;

    void OnStationMessage(const KRB::Message& message) override;
    void OnTotalInfoUpdated(const MediaBrowserTotalInfoUpdated& totals);
    void RecalculateIfDue();
    void SetTexts(UTF16View checkedCount, UTF16View itemCount, UTF16View duration, UTF16View size);

    KRB::UniqueStation mStation;
    const TaskQueuePtr mTaskQueue;
    TextPtr mCountText;
    TextPtr mDurationText;
    TextPtr mSizeText;

    boost::weak_ptr<MediaBrowserContentManager> mContentManager; ///< Of the last calculation.
    std::uint64_t mLastCalculation = 0;
    bool mIsIncomplete = false;     ///< The last calculation has answered, and a total reads "calculating".
    bool mHasMeasuredSince = false; ///< An item has been measured since it started.
    vyrui::ui::Timer mRecalculation;
};

} // namespace vyrmediabrowser
