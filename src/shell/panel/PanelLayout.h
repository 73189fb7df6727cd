#pragma once

#include <vyrcore/Geometry.h>

#include <optional>

namespace vyrmediabrowser {

/// Where the panel's children go. One without a rectangle keeps the one it has.
struct PanelLayout
{
    using RectF = vyrcore::geom::RectF;

    struct Conditions
    {
        RectF mPanel;
        unsigned mVisibleViews = 0;
        float mDirectoryWidth = 0;
        float mBarHeight = 0; ///< Of the navigation and option bars.
        float mCustomViewWidth = 0;
        bool mCustomViewIsVisible = false;
        bool mSelectionInfoMode = false;
    };

    explicit PanelLayout(const Conditions& conditions);

    /// What the panel needs above and below its tree and its content.
    static int GetHeightAroundContent(unsigned visibleViews, float barHeight);

    std::optional<RectF> mNavigationBar;
    std::optional<RectF> mOptionBar;
    std::optional<RectF> mTree;
    std::optional<RectF> mSeparator;
    std::optional<RectF> mSelectionInfo;
    RectF mCustomUI;
    RectF mContent;
    RectF mProgressText;
    RectF mProgressBar;
    RectF mUnavailableText;
    RectF mListViewButton;
    RectF mThumbnailViewButton;
    RectF mZoomOutButton;
    RectF mZoomSlider;
    RectF mZoomInButton;
    RectF mCheckAllButton;
    RectF mUnCheckAllButton;

private:
    void PlaceProgressDisplay(float right);
    void PlaceBottomRow(float top, float right, bool withZoomButtons);
};

} // namespace vyrmediabrowser
