#pragma once

#include <KRB/Types.h>
#include <vyrui/Pintrix.h>

namespace vyrmediabrowser {

/// A rubber band. It is idle, then active from `Begin`, then dragging once the pointer has gone more than the
/// threshold from the start on either axis, until `Finish` or `Cancel`.
class IconViewMarquee
{
public:
    static constexpr KRB::ParamRect EmptyRect{};

    explicit IconViewMarquee(int threshold)
        : mThreshold(threshold)
    {}

    void Begin(KRB::ParamPoint point);
    /// Answers whether it is dragging.
    bool Update(KRB::ParamPoint point);
    /// Keeps the rectangle that was dragged.
    void Finish();
    /// Empties the rectangle.
    void Cancel();
    /// Moves the start, to keep it on the same content when the view scrolls.
    void Offset(KRB::ParamPoint delta);

    bool IsDragging() const { return mDragging; }
    KRB::ParamRect GetRect() const;

    /// Shows the marquee's cursor while it is dragging, and answers whether it is.
    bool UpdateCursor() const;
    /// Draws only while it is dragging, and leaves out the border on each side that `clip` cuts off.
    void Draw(vyrui::pintrix::Pintrix* context, const KRB::ParamRect& clip) const;

private:
    int mThreshold;
    KRB::ParamPoint mStart;
    KRB::ParamPoint mCurrent;
    KRB::ParamRect mRect;
    bool mActive = false;
    bool mDragging = false;
};

} // namespace vyrmediabrowser
