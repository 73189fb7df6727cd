/*
 * Turns a left-button drag on the separator strip into move messages on its station. A press
 * starts an input capture, which routes the following mouse events to the separator until the
 * button is released or the capture is cancelled. `mDragging` spans that time and gates the
 * messages.
 */
#include "shell/MediaBrowserSeparatorView.h"

#include <vyrui/NodeManager.h>

namespace vyrmediabrowser {

using namespace vyrui::ui;

class MediaBrowserSeparatorView::SeparatorViewMouseCapture final : public InputCapture
{
public:
    SeparatorViewMouseCapture(MediaBrowserSeparatorView* separator, const MouseEvent& press)
        : InputCapture(separator, press)
        , mSeparator(separator)
    {}

    // Here, and not at the release, since a capture can also be cancelled.
    void End() override { mSeparator->mDragging = false; }

    bool OnCapturedCursor(vyrui::PointF point, Modifiers modifiers) override
    {
        return mSeparator->UI_DoCursor(mSeparator.get(), point, modifiers);
    }

    bool OnCapturedMouseEvent(const MouseEvent& event) override
    {
        // Only the left button ends the drag; the release of another button is left unhandled and
        // the capture goes on.
        if (event.GetAction() == PointerAction::Release && event.GetButton() == MouseButton::Left) {
            UI_NodeManager::Get().EndInputCapture();
            return true;
        }
        if (event.GetAction() == PointerAction::Move) {
            mSeparator->BroadcastSeparatorMoved(event.GetPosition());
            return true;
        }
        return false;
    }

private:
    // Counted, so the separator stays alive while the capture refers to it.
    boost::intrusive_ptr<MediaBrowserSeparatorView> mSeparator;
};

bool MediaBrowserSeparatorView::UI_DoMouseEvent(UI_Node*, const MouseEvent& event)
{
    if (event.GetAction() != PointerAction::Press)
        return false;
    // Any button's press takes the focus, but only a single left click goes on to start a drag, so
    // the second press of a double click doesn't.
    UI_GainKeyboardFocus(FocusReason::Program);
    if (event.GetButton() != MouseButton::Left || event.GetClickCount() != 1)
        return false;

    UI_NodeManager::Get().BeginInputCapture(vyrcore::utility::MakeRef<SeparatorViewMouseCapture>(this, event));
    mDragging = true;
    return true;
}

bool MediaBrowserSeparatorView::UI_DoCursor(UI_Node*, vyrui::PointF, Modifiers)
{
    DisplayCursor(Cursor::ResizeColumn);
    return true;
}

void MediaBrowserSeparatorView::BroadcastSeparatorMoved(vyrui::PointF position)
{
    if (mDragging)
        KRB::StationUtils::BroadcastMessage(mStation, MediaBrowserListViewSeparatorMoved(position.x));
}

} // namespace vyrmediabrowser
