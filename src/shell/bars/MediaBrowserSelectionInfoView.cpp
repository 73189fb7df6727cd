#include "shell/bars/MediaBrowserSelectionInfoView.h"

#include "shell/bars/TotalInfoCalcRequest.h"
#include "views/IntGeometry.h"

#include <vyrcore/Files.h>
#include <vyrcore/Localizer.h>
#include <vyrmediabrowser/FrameDrawing.h>
#include <vyrui/Theme.h>

#include <algorithm>
#include <cmath>

namespace vyrmediabrowser {
namespace {

using namespace std::chrono_literals;
using namespace vyrui;
using vyrcore::ZString;
namespace threads = vyrcore::threads;

constexpr auto kCountText =
    "$$$/Ostinel/vyrmediabrowser/MediaBrowser/SelectionInfoView/SelectionCount=@0 of @1 items checked";
constexpr auto kDurationText =
    "$$$/Ostinel/vyrmediabrowser/MediaBrowser/SelectionInfoView/TotalDuration=Total checked Duration: @0";
constexpr auto kSizeText =
    "$$$/Ostinel/vyrmediabrowser/MediaBrowser/SelectionInfoView/TotalFileSize=Total checked File Size: @0";
constexpr auto kCalculatingText =
    "$$$/Ostinel/vyrmediabrowser/MediaBrowser/SelectionInfoView/ResultIsCalculating=calculating";
constexpr auto kNotAvailableText =
    "$$$/Ostinel/vyrmediabrowser/MediaBrowser/SelectionInfoView/ResultIsNotAvailable=not available";

constexpr UTF16View kNoCount = u"0";
constexpr UTF16View kNoDuration = u"00:00:00:00";
constexpr UTF16View kNoSize = u"0.00 KB";

// Long enough that the measurements of a large folder, which come by the thousand, cause few calculations.
constexpr auto kRecalculationDelay = 200ms;

constexpr float kMargin = 5;
constexpr float kTextGap = 10;
constexpr float kTextPadding = 3;

} // namespace

MediaBrowserSelectionInfoView::MediaBrowserSelectionInfoView()
    : mTaskQueue(
          TaskQueue::Create(threads::CreateSubExecutor(threads::CreateIOBoundExecutor(), threads::kNoThreadLimit),
                            threads::kNoThreadLimit))
{
    KRB::StationUtils::AddListener(mStation, this);
}

MediaBrowserSelectionInfoView::~MediaBrowserSelectionInfoView()
{
    mTaskQueue->AbortAll();
}

void MediaBrowserSelectionInfoView::CreateTextLines()
{
    for (auto* text : {&mCountText, &mDurationText, &mSizeText}) {
        *text = vyrcore::utility::MakeRef<controls::UI_StaticText>();
        (*text)->SetAlignment(pintrix::TextAlignment::Center);
        (*text)->UI_Show(true);
        ChildPushBack(*text);
    }
    ResetTexts();
}

void MediaBrowserSelectionInfoView::ResetTexts()
{
    SetTexts(kNoCount, kNoCount, kNoDuration, kNoSize);
}

void MediaBrowserSelectionInfoView::SetTexts(UTF16View checkedCount, UTF16View itemCount, UTF16View duration,
                                             UTF16View size)
{
    mCountText->SetValue(ZString(kCountText, {checkedCount, itemCount}));
    mDurationText->SetValue(ZString(kDurationText, {duration}));
    mSizeText->SetValue(ZString(kSizeText, {size}));
    LayoutTextLines(GetIntLocalRect(*this));
}

void MediaBrowserSelectionInfoView::StartTotalCalculation(const ContentManagerPtr& contentManager)
{
    mTaskQueue->AbortAll();
    mRecalculation.Stop();
    if (!contentManager)
        throw KRB::NullInterfaceException();
    mContentManager = contentManager;
    mIsIncomplete = false;
    mHasMeasuredSince = false;
    mTaskQueue->AddRequest(KRB::Make<TotalInfoCalcRequest>(mStation.GetID(), contentManager, ++mLastCalculation));
}

void MediaBrowserSelectionInfoView::OnItemMeasured()
{
    mHasMeasuredSince = true;
    RecalculateIfDue();
}

/// A calculation that is under way is left to answer first, or a stream of measurements would let none finish.
void MediaBrowserSelectionInfoView::RecalculateIfDue()
{
    if (!mIsIncomplete || !mHasMeasuredSince || mRecalculation.IsRunning())
        return;
    mRecalculation.Start(kRecalculationDelay, [this] {
        mRecalculation.Stop();
        if (const auto contentManager = mContentManager.lock())
            StartTotalCalculation(contentManager);
    });
}

void MediaBrowserSelectionInfoView::OnStationMessage(const KRB::Message& message)
{
    if (const auto* totals = message.As<MediaBrowserTotalInfoUpdated>())
        OnTotalInfoUpdated(*totals);
}

void MediaBrowserSelectionInfoView::OnTotalInfoUpdated(const MediaBrowserTotalInfoUpdated& totals)
{
    bool isIncomplete = false;
    const auto calculating = [&isIncomplete] {
        isIncomplete = true;
        return ZString(kCalculatingText);
    };

    auto duration = ZString(kNotAvailableText);
    if (!totals.mHasFolder && !totals.mDurationUnavailable) {
        duration = totals.mTotalDuration.GetTime() == vyrmediatypes::kTime_Invalid ? calculating()
                                                                                   : totals.mTotalDuration.GetString();
    }
    auto size = ZString(kNotAvailableText);
    if (!totals.mHasFolder) {
        size = totals.mTotalFileSize == MediaBrowserTotalInfoUpdated::kUnknownSize
                   ? calculating()
                   : vyrcore::utility::FileUtils::GetDisplayStringOfFileSize(totals.mTotalFileSize);
    }
    SetTexts(vyrcore::ToDecimalString(static_cast<std::int64_t>(totals.mCheckedCount)),
             vyrcore::ToDecimalString(static_cast<std::int64_t>(totals.mItemCount)), duration, size);

    if (totals.mCalculation == mLastCalculation) {
        mIsIncomplete = isIncomplete;
        RecalculateIfDue();
    }
}

void MediaBrowserSelectionInfoView::LayoutTextLines(const KRB::ParamRect& rect)
{
    if (!mCountText)
        return;
    const auto bar = ToFloatRect(rect);
    const auto widthOf = [](const TextPtr& text) { return text->UI_GetRecommendedSize().width + kTextPadding; };
    const auto place = [&](const TextPtr& text, float x, float width) {
        text->UI_SetLocalRectF({x, bar.y, width, bar.height});
    };
    const float countWidth = widthOf(mCountText);
    const float durationWidth = widthOf(mDurationText);
    const float sizeWidth = widthOf(mSizeText);
    const float afterCount = bar.x + kMargin + countWidth + kTextGap;

    if (bar.width <= countWidth + durationWidth + sizeWidth + 2 * (kMargin + kTextGap)) {
        // On one line the size would be cut off, and the bar is high enough for two.
        const float height = std::floor(bar.height / 2) - kTextPadding;
        const float top = bar.y + kTextPadding;
        mCountText->UI_SetLocalRectF({bar.x + kMargin, top, countWidth, height});
        mDurationText->UI_SetLocalRectF({afterCount, top, durationWidth, height});
        mSizeText->UI_SetLocalRectF({bar.x + kMargin, top + height, sizeWidth, height});
        return;
    }

    place(mCountText, bar.x + kMargin, countWidth);
    const float sizeLeft = bar.Right() - kMargin - sizeWidth;
    place(mSizeText, sizeLeft, sizeWidth);

    // The duration is centred in the bar where there is room for that, and else between the other two.
    const float side = std::max(countWidth, sizeWidth) + kMargin + kTextGap;
    if (bar.width < 2 * side + durationWidth)
        place(mDurationText, afterCount, sizeLeft - kTextGap - afterCount);
    else
        place(mDurationText, side, bar.width - 2 * side);
}

void MediaBrowserSelectionInfoView::UI_SizeChanged(const RectF& localRect)
{
    LayoutTextLines(ToIntRect(localRect));
}

void MediaBrowserSelectionInfoView::UI_Draw(pintrix::Pintrix* context)
{
    UI_SubView::UI_Draw(context);
    FrameRect(context, GetIntLocalRect(*this), ui::GetColor(skins::core::utilities::GetDividerColorID()));
}

} // namespace vyrmediabrowser
