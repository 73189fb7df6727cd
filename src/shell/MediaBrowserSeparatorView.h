#pragma once

#include <vyrmediabrowser/Types.h>

#include <KRB/Messaging.h>
#include <vyrui/Node.h>

namespace vyrmediabrowser {

/// On the separator's station, at each move of a drag.
struct MediaBrowserListViewSeparatorMoved : KRB::MessageImpl<MediaBrowserListViewSeparatorMoved>
{
    explicit MediaBrowserListViewSeparatorMoved(float delta)
        : mDelta(delta)
    {}
    float mDelta; ///< How far the pointer is to the right of the separator's left edge.
};

/// The strip between the tree and the content. It only reports drags; the panel moves it.
class MediaBrowserSeparatorView final : public vyrui::ui::UI_SubView
{
public:
    ImmutableString GetStationID() const { return mStation; }

    bool UI_DoMouseEvent(UI_Node* target, const vyrui::ui::MouseEvent& event) override;
    bool UI_DoCursor(UI_Node* target, vyrui::PointF point, vyrui::ui::Modifiers modifiers) override;

    /// Nothing happens outside a drag.
    void BroadcastSeparatorMoved(vyrui::PointF position);

private:
    class SeparatorViewMouseCapture;

    KRB::UniqueStation mStation;
    bool mDragging = false;
};

} // namespace vyrmediabrowser
