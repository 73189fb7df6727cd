#pragma once

#include <vyrui/Node.h>

#include <chrono>

namespace vyrui::ui {

enum class Cursor { Default = 0, ResizeColumn = 10, DropAllowed = 28, Marquee = 29 };

/// The pointer's shape.
class UI_ResourceManager
{
public:
    /// It holds until the pointer next moves, when `UI_DoCursor` is asked again.
    void DisplayCursor(Cursor cursor);
    Cursor GetDisplayedCursor() const;
};

/// Takes all input from a press until it is ended, wherever the pointer goes and even if its node is hidden.
/// Positions are in the node's coordinates.
class InputCapture : public virtual vyrcore::utility::RefCountedInterface
{
public:
    InputCapture(UI_Node* node, const MouseEvent& press);

    UI_Node* GetNode() const { return mNode.get(); }
    const MouseEvent& GetStartEvent() const { return mStartEvent; }

    /// Called once, when the capture has been ended or cancelled.
    virtual void End();
    /// Called instead of `End` when the capture is abandoned: it may forget the press, but tell nobody anything.
    virtual void Abandon();
    virtual bool DoKeyboardEvent(const KeyboardEvent& event);
    virtual bool OnCapturedCursor(PointF point, Modifiers modifiers);
    virtual bool OnCapturedMouseEvent(const MouseEvent& event);

private:
    UI_NodePtr mNode;
    MouseEvent mStartEvent;
};

/// After `Cancelled` or `Abandoned`, no node gets the release of the buttons that are held. `Abandoned` is for a
/// press whose widget has gone, perhaps with the host's window in the middle of its destruction: the press is
/// neither finished nor cancelled, and the capture gets `Abandon` in place of `End`.
enum class CaptureEnd { Finished, Cancelled, Abandoned };

/// From the nodes' coordinates to those of the window system's events.
struct ScaleAndOffset
{
    PointF mScale{1, 1};
    PointF mOffset;

    /// Throws `vyrcore::Error` when a scale is 0.
    PointF MapInverse(PointF point) const;
};

/// What all the nodes of the process share.
class UI_NodeManager
{
public:
    static UI_NodeManager& Get();

    /// A capture that is running is cancelled first.
    void BeginInputCapture(boost::intrusive_ptr<InputCapture> capture);
    /// Nothing happens without one. A capture may end itself from within its handlers.
    void EndInputCapture(CaptureEnd how = CaptureEnd::Finished);
    bool HasInputCapture() const;

    /// The node's `UI_DoPreKeyboardEvent` sees every key first. No reference is taken.
    void AddKeyboardEventFilterNode(UI_Node* node);
    void RemoveKeyboardEventFilterNode(UI_Node* node);

    /// Never 0, and never the same twice.
    int GetUniqueTimerID();

    UI_ResourceManager& GetResourceManager() { return mResourceManager; }

    /// The window system's events come in logical pixels already, so this changes nothing.
    ScaleAndOffset GetScaleAndOffset() const { return {}; }

private:
    UI_NodeManager() = default;

    UI_ResourceManager mResourceManager;
    int mLastTimerID = 0;
};

/// Short for the same operation of the node manager's resource manager.
inline void DisplayCursor(Cursor cursor)
{
    UI_NodeManager::Get().GetResourceManager().DisplayCursor(cursor);
}

/// The longest time between the presses of a double click.
std::chrono::milliseconds GetDoubleClickTime();

} // namespace vyrui::ui
