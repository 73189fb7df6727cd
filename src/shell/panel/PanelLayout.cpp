/*
 * Works out, in one pass, the rectangles of a panel's children from the conditions given to the
 * constructor. It takes the margins and the bottom bar off the panel, then sets the top bars, the
 * tree at the left and the custom UI at the right, and gives the content what remains between
 * them. The progress display and the bottom row come last because they are measured from the
 * content's rectangle, which must be final by then.
 */
#include "shell/panel/PanelLayout.h"

#include <vyrmediabrowser/MediaBrowserView.h>

#include <algorithm>
#include <cmath>

namespace vyrmediabrowser {
namespace {

constexpr float kMargin = 4;

// Neighbouring parts overlap by this much, so that their frames make one line.
constexpr float kFrameWidth = 1;

constexpr float kSeparatorWidth = 6;
constexpr float kCustomUIGap = 6;
constexpr float kSelectionInfoHeight = 40;

constexpr float kProgressLeft = 10;
constexpr float kProgressTextTop = 20;
constexpr float kProgressBarTop = 41;
constexpr float kProgressTextWidth = 200;
constexpr float kProgressHeight = 20;
constexpr float kUnavailableTextInset = 30;

constexpr float kBottomBarHeight = 20;
constexpr float kButtonGap = 3;
constexpr float kButtonHeight = 18;
constexpr float kViewButtonWidth = 21;
constexpr float kZoomButtonWidth = 25;
constexpr float kZoomButtonHeight = 16;
constexpr float kSliderTop = 2;
constexpr float kSliderWidth = 100;
constexpr float kSliderHeight = 12;
constexpr float kCheckButtonWidth = 118;
constexpr float kZoomToCheckButtonsGap = 5;
constexpr float kCheckButtonsSlack = 15;

float GetBottomBarHeight(unsigned visibleViews)
{
    return (visibleViews & VisibleView_BottomBar) != 0 ? kBottomBarHeight : 0;
}

} // namespace

PanelLayout::PanelLayout(const Conditions& conditions)
{
    const auto shows = [&](VisibleView part) { return (conditions.mVisibleViews & part) != 0; };
    const float treeWidth = conditions.mDirectoryWidth;
    const float barHeight = conditions.mBarHeight;
    const float right = conditions.mPanel.width - kMargin;
    // With a panel 600 high and the bottom bar shown this is 600 - 4 - 20 = 576, so the bottom row
    // starts at 579.
    const float bottom = conditions.mPanel.height - kMargin - GetBottomBarHeight(conditions.mVisibleViews);

    if (shows(VisibleView_NavigationBar))
        mNavigationBar = {kMargin - kFrameWidth, kMargin, treeWidth, barHeight};
    if (shows(VisibleView_OptionBar)) {
        // Both cases end at the same right edge, because the width is taken from `left`. With a
        // tree width of 200 the navigation bar spans 3 to 203 and the option bar goes on from 203.
        const float left = mNavigationBar ? mNavigationBar->Right() : kMargin;
        mOptionBar = {left, kMargin, right + kFrameWidth - left, barHeight};
    }
    // Bars 24 high end at 28, so the parts below start at 27 and share the frame line; without
    // bars they start at 3. The truncation keeps this edge on a whole number when the bar height
    // is fractional.
    const float top = (mNavigationBar || mOptionBar ? std::trunc(kMargin + barHeight) : kMargin) - kFrameWidth;
    const float height = bottom - top;

    if (shows(VisibleView_DirectoryTree)) {
        mTree = {kMargin, top, treeWidth, height};
        mSeparator = {mTree->Right() - kFrameWidth, top + kFrameWidth, kSeparatorWidth, height - 2 * kFrameWidth};
    }
    // Set even while the custom UI is hidden; visibility only decides whether the content makes
    // room for it.
    mCustomUI = {right - conditions.mCustomViewWidth, top, conditions.mCustomViewWidth, height};

    const float beforeCustomUI = mCustomUI.x - kCustomUIGap;
    const float contentLeft = std::trunc(mTree ? mTree->Right() : conditions.mPanel.x + kFrameWidth) - kFrameWidth;
    // In a panel 1000 wide, `right` is 996. A visible custom UI of width 200 starts at 796, and
    // the content ends at 790.
    const float contentRight = conditions.mCustomViewIsVisible && mCustomUI.width > 0 ? beforeCustomUI : right;
    mContent = {contentLeft, top, contentRight - contentLeft,
                height - (conditions.mSelectionInfoMode ? kSelectionInfoHeight : 0)};
    // Reaches one frame line into the content and is higher by the same amount, so in selection
    // info mode it ends exactly at `bottom`.
    if (mTree)
        mSelectionInfo = {mContent.x, mContent.Bottom() - kFrameWidth, mContent.width,
                          kSelectionInfoHeight + kFrameWidth};

    PlaceProgressDisplay(beforeCustomUI);
    PlaceBottomRow(bottom + kButtonGap, right, shows(VisibleView_ZoomButtons));
}

void PanelLayout::PlaceProgressDisplay(float right)
{
    const float left = mContent.x + kProgressLeft;
    mProgressText = {left, mContent.y + kProgressTextTop, kProgressTextWidth, kProgressHeight};
    mProgressBar = {left, mContent.y + kProgressBarTop, right - left, kProgressHeight};
    mUnavailableText = {mContent.x + kUnavailableTextInset, mContent.y + kUnavailableTextInset,
                        mContent.width - 2 * kUnavailableTextInset, mContent.height - 2 * kUnavailableTextInset};
}

void PanelLayout::PlaceBottomRow(float top, float right, bool withZoomButtons)
{
    // Hidden zoom buttons get no width instead of being left out, so the chain of `Right()`
    // positions still holds and the slider moves up to where the first button would begin.
    const float zoomButtonWidth = withZoomButtons ? kZoomButtonWidth : 0;
    mListViewButton = {mContent.x + kButtonGap, top, kViewButtonWidth, kButtonHeight};
    mThumbnailViewButton = {mListViewButton.Right() + kButtonGap, top, kViewButtonWidth, kButtonHeight};
    mZoomOutButton = {mThumbnailViewButton.Right() + kButtonGap, top, zoomButtonWidth, kZoomButtonHeight};
    mZoomSlider = {mZoomOutButton.Right(), top + kSliderTop, kSliderWidth, kSliderHeight};
    mZoomInButton = {mZoomSlider.Right(), top, zoomButtonWidth, kZoomButtonHeight};

    // The check buttons keep to the right edge until the zoom controls are in the way. With
    // `right` at 996 they start at 996 - 236 - 15 = 745; if the zoom controls end at 404, they
    // can't start before 409.
    const float checkButtonsLeft = std::trunc(
        std::max(mZoomInButton.Right() + kZoomToCheckButtonsGap, right - 2 * kCheckButtonWidth - kCheckButtonsSlack));
    mCheckAllButton = {checkButtonsLeft, top, kCheckButtonWidth, kButtonHeight};
    mUnCheckAllButton = {mCheckAllButton.Right() + kButtonGap, top, kCheckButtonWidth, kButtonHeight};
}

int PanelLayout::GetHeightAroundContent(unsigned visibleViews, float barHeight)
{
    // Bars 24 high and a visible bottom bar give 24 + 8 + 3 + 20 = 55. The flags matter for the
    // bottom bar only; the upper bars count through `barHeight` alone, and a fraction is cut off.
    return static_cast<int>(barHeight + 2 * kMargin + kButtonGap + GetBottomBarHeight(visibleViews));
}

} // namespace vyrmediabrowser
