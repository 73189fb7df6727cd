/*
 * Tracks a rubber band from press to release and paints it. Begin sets the start, Update follows
 * the pointer and decides when a press has become a drag, and Finish or Cancel ends it. While
 * dragging, the rectangle is worked out from the two points; at other times the stored one is
 * given. Painting cuts each axis of the band to the clip separately and then combines the two.
 */
#include "views/IconViewMarquee.h"

#include "views/IntGeometry.h"

#include <vyrui/NodeManager.h>
#include <vyrui/Theme.h>

#include <algorithm>
#include <cstdlib>

namespace vyrmediabrowser {
namespace {

using namespace vyrui::ui;

constexpr float kFillOpacity = 0.25f;

/// One axis of the band after clipping, with the width of the border at each end: 1, or 0 where there is none.
struct Span
{
    // Both ends are held within the clip, and an end keeps its border only if that did not move
    // it. A band from 10 to 50 with a clip from 20 to 100 becomes 20 to 50, with no border at the
    // start and one at the end, so its inside is 20 to 49.
    Span(int start, int end, int clipStart, int clipEnd)
        : mStart(std::max(clipStart, std::min(start, clipEnd)))
        , mEnd(std::max(clipStart, std::min(end, clipEnd)))
        , mStartBorder(mStart == start ? 1 : 0)
        , mEndBorder(mEnd == end && mEnd - mStart != mStartBorder ? 1 : 0)
    {}

    int InnerStart() const { return mStart + mStartBorder; }
    int InnerEnd() const { return mEnd - mEndBorder; }

    // Members are initialized in the order of declaration, and the borders are computed from the
    // ends, so the ends must stay ahead of them and mStartBorder ahead of mEndBorder.
    int mStart;
    int mEnd;
    int mStartBorder;
    int mEndBorder;
};

} // namespace

void IconViewMarquee::Begin(KRB::ParamPoint point)
{
    mStart = point;
    mActive = true;
}

bool IconViewMarquee::Update(KRB::ParamPoint point)
{
    if (mActive) {
        mCurrent = point;
        // The distance must exceed the threshold: with 4, a move of 4 is still a click and 5 is a
        // drag. Going back toward the start does not undo it.
        if (std::abs(point.x - mStart.x) > mThreshold || std::abs(point.y - mStart.y) > mThreshold)
            mDragging = true;
    }
    return mDragging;
}

void IconViewMarquee::Finish()
{
    if (mDragging) {
        mRect = {std::min(mStart.x, mCurrent.x), std::min(mStart.y, mCurrent.y), std::max(mStart.x, mCurrent.x),
                 std::max(mStart.y, mCurrent.y)};
    }
    mActive = false;
    mDragging = false;
}

void IconViewMarquee::Cancel()
{
    mActive = false;
    mDragging = false;
    mRect = EmptyRect;
}

void IconViewMarquee::Offset(KRB::ParamPoint delta)
{
    // mCurrent stays, because it follows the pointer and scrolling does not move that.
    mStart.x += delta.x;
    mStart.y += delta.y;
}

KRB::ParamRect IconViewMarquee::GetRect() const
{
    return mDragging ? RectFromPoints(mStart, mCurrent) : mRect;
}

bool IconViewMarquee::UpdateCursor() const
{
    if (mDragging)
        DisplayCursor(Cursor::Marquee);
    return mDragging;
}

void IconViewMarquee::Draw(vyrui::pintrix::Pintrix* context, const KRB::ParamRect& clip) const
{
    if (!mDragging)
        return;

    const KRB::ParamRect band = GetRect();
    const Span x(band.left, band.right, clip.left, clip.right);
    const Span y(band.top, band.bottom, clip.top, clip.bottom);
    const auto fill = [context](const vyrui::pintrix::ColorRGBA& color, const KRB::ParamRect& rect) {
        // Empty pieces are normal here: they arise for a border that was clipped away and for a
        // band too thin to have an inside.
        if (!rect.IsEmpty())
            context->GetSurface()->FillRect(color, ToFloatRect(rect));
    };

    auto inside = GetColor(ColorID::MarqueeFill);
    inside.alpha = kFillOpacity;
    fill(inside, {x.InnerStart(), y.InnerStart(), x.InnerEnd(), y.InnerEnd()});

    const auto border = GetColor(ColorID::MarqueeBorder);
    // Top and bottom take the full width with the corners, and the sides fill only the height
    // between them, so no pixel is painted twice.
    fill(border, {x.mStart, y.mStart, x.mEnd, y.InnerStart()});
    fill(border, {x.mStart, y.InnerEnd(), x.mEnd, y.mEnd});
    fill(border, {x.mStart, y.InnerStart(), x.InnerStart(), y.InnerEnd()});
    fill(border, {x.InnerEnd(), y.InnerStart(), x.mEnd, y.InnerEnd()});
}

} // namespace vyrmediabrowser
