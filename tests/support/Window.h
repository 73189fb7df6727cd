#pragma once

#include "support/Support.h"

#include <vyrui/NodeManager.h>

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace vyrui::pintrix {
void PrintTo(const ColorRGBA& color, std::ostream* out);
}

namespace support {

using vyrui::ui::KeyboardCode;
using vyrui::ui::Modifier;
using vyrui::ui::Modifiers;
using vyrui::ui::MouseButton;

/// A place for the pointer: a point of a node, or its centre. It is fixed on the screen when it is made.
class Spot
{
public:
    Spot(const vyrui::ui::UI_Node& node, vyrui::PointF point);
    Spot(const vyrui::ui::UI_Node& node);
    explicit Spot(vyrui::PointF globalPosition)
        : mGlobalPosition(globalPosition)
    {}

    vyrui::PointF GetGlobalPosition() const { return mGlobalPosition; }
    /// The spot that lies that far from this one.
    Spot Moved(float dx, float dy) const { return Spot(vyrui::PointF{mGlobalPosition.x + dx, mGlobalPosition.y + dy}); }

private:
    vyrui::PointF mGlobalPosition;
};

/// What a window showed. Its pixels are logical ones, each read at its centre, so that a test means the same pixels
/// at any device-pixel ratio; it also keeps every pixel of the device, which comparisons of pictures look at.
class Picture
{
public:
    /// At a ratio of 1, where a logical pixel is a pixel of the device.
    Picture(int width, int height, std::vector<std::uint32_t> argb);
    Picture(int width, int height, std::vector<std::uint32_t> argb, Picture devicePixels, double devicePixelRatio);

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    vyrui::pintrix::ColorRGBA GetPixel(int x, int y) const;
    /// How many pixels are within `tolerance` of the colour in each of red, green and blue.
    int Count(const vyrui::pintrix::ColorRGBA& color, int tolerance = 0) const;

    double GetDevicePixelRatio() const { return mDevicePixelRatio; }
    /// The pixels of the device, for a test that means them.
    const Picture& GetDevicePixels() const { return mDevicePixels ? *mDevicePixels : *this; }
    /// Of the pixels of the device.
    void SavePNG(const std::string& path) const;

    friend bool operator==(const Picture& a, const Picture& b)
    {
        const Picture& aDevice = a.GetDevicePixels();
        const Picture& bDevice = b.GetDevicePixels();
        return aDevice.mWidth == bDevice.mWidth && aDevice.mHeight == bDevice.mHeight &&
               aDevice.mPixels == bDevice.mPixels;
    }

private:
    int mWidth;
    int mHeight;
    std::vector<std::uint32_t> mPixels;
    std::shared_ptr<const Picture> mDevicePixels;
    double mDevicePixelRatio = 1;
};

/// Whether red, green and blue each differ by at most `tolerance`.
bool IsNear(const vyrui::pintrix::ColorRGBA& a, const vyrui::pintrix::ColorRGBA& b, int tolerance);

/// An entry of an open context menu or popup. A separator has no text.
struct MenuItem
{
    vyrui::UTF16String mText;
    bool mEnabled = true;
    bool mChecked = false;

    friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

/// A drag that the code under test started.
struct StartedDrag
{
    std::any mPayload;
    /// As another program would read them.
    std::vector<vyrui::UTF16String> mFilePaths;
    bool mDropped = false;
};

/// A test with a window on the offscreen platform. Input enters where the window system's would, and each operation
/// returns once the window has dealt with it and repainted. The clock stands still but for `AdvanceClock`.
class WindowTest : public ::testing::Test
{
protected:
    using Action = std::function<void()>;

    WindowTest();
    ~WindowTest() override;

    /// Opens an active window that `root` fills, in place of any earlier one.
    void ShowInWindow(vyrui::ui::UI_NodePtr root, int width = 800, int height = 600);
    /// As a host's main window has it: the widget that shows `root` is a child of `window`, which it fills. Answers
    /// that widget, which belongs to the window.
    QWidget& ShowInHostWindow(std::unique_ptr<QWidget> window, vyrui::ui::UI_NodePtr root, int width = 800,
                              int height = 600);
    /// Opens a host's window as the host has laid it out, in place of any earlier one.
    void ShowHostWindow(std::unique_ptr<QWidget> window, int width, int height);
    void ResizeWindow(int width, int height);
    /// Drops the window's reference to its root.
    void CloseWindow();
    /// As a host destroys its window, at once or when the event loop next turns, perhaps while the user holds a
    /// button down: the user then lets go where the window was.
    void DestroyWindow(bool later = false);

    /// Runs the events and posted calls that are waiting. `RunUntil` and `Settle` run the window's events too.
    void ProcessEvents();
    /// As `RunUntil`, and then lets the window repaint.
    [[nodiscard]] bool ProcessEventsUntil(const std::function<bool()>& condition);
    /// Moves the clock on, firing each timer at its time.
    void AdvanceClock(std::chrono::milliseconds duration);
    bool IsAnyTimerRunning() const;

    // Pointer

    void Hover(Spot spot, Modifiers modifiers = {});
    void LeaveWindow();
    /// A press is the first of its run unless it is made by `DoubleClick` or `ClickAgain`.
    void Press(Spot spot, Modifiers modifiers = {}, MouseButton button = MouseButton::Left);
    /// Moves with whatever buttons are held.
    void MoveTo(Spot spot, Modifiers modifiers = {});
    /// Lets go where the pointer is, unless a menu or a drag has used up the press.
    void Release(Modifiers modifiers = {}, MouseButton button = MouseButton::Left);
    void Click(Spot spot, Modifiers modifiers = {}, MouseButton button = MouseButton::Left);
    void RightClick(Spot spot) { Click(spot, {}, MouseButton::Right); }
    void DoubleClick(Spot spot, Modifiers modifiers = {});
    /// One more click of the same run, where the pointer is.
    void ClickAgain(Modifiers modifiers = {});
    /// Presses, moves in a few steps, and releases.
    void Drag(Spot from, Spot to, Modifiers modifiers = {});
    /// Positive notches turn away from the user, which scrolls up.
    void Wheel(Spot spot, float notches, Modifiers modifiers = {});
    /// Two fingers on a touch pad; positive scrolls down.
    void Swipe(Spot spot, int pixels);
    void Pinch(Spot spot, float magnification);
    /// The plain text of the tool tip that resting the pointer there brings up; empty when none.
    vyrui::UTF16String ToolTipAt(Spot spot);

    // Keyboard: it goes to the open menu, the modal dialog or the window, as a user's would.

    void PressKey(KeyboardCode code, Modifiers modifiers = {});
    /// A letter or digit with modifiers: `PressKey('A', Modifier::Toggle)`.
    void PressKey(char character, Modifiers modifiers);
    void Type(vyrui::UTF16View text);

    // Menus, dialogs and drags, each of which `open` or `start` brings about.

    /// The entries of the context menu or popup, which is then dismissed; none when nothing opens.
    std::vector<MenuItem> ReadMenu(const Action& open);
    /// Clicks the first entry with that text. The test fails when there is no such entry.
    void PickFromMenu(const Action& open, vyrui::UTF16View text);
    void PickFromMenu(const Action& open, int index);
    /// Calls `choose` while the menu is open, and clicks the entry whose index it answers; any other number dismisses
    /// the menu. False when none opened.
    bool DriveMenu(const Action& open, const std::function<int(const std::vector<MenuItem>&)>& choose);
    /// Calls `drive` with the root node of the modal dialog while it is open; a dialog that `drive` leaves open is
    /// dismissed with Escape. False when none opened.
    bool DriveDialog(const Action& open, const std::function<void(vyrui::ui::UI_Node& dialog)>& drive);
    /// Makes the open dialog that much larger.
    void ResizeDialog(int dx, int dy);
    /// The drag is dropped at `target`, or given up when there is none. Empty when no drag started. With `whileOver`,
    /// which runs while the drag is at `target`, the drag then leaves the window and ends outside it.
    std::optional<StartedDrag> CatchDrag(const Action& start, std::optional<Spot> target = {},
                                         const Action& whileOver = {});
    /// Another program's drag of files enters the window or moves on in it; answers whether a drop would be taken.
    bool DragFilesOver(Spot spot, const std::vector<vyrui::UTF16String>& paths);
    /// Ends that drag, with a drop where it is or without; answers whether the files were taken.
    bool EndFileDrag(bool drop);

    // Pictures, read from what has been painted: an area that the code forgot to invalidate shows stale.

    /// Of the part of its window that the node covers.
    Picture TakePicture(const vyrui::ui::UI_Node& node);
    vyrui::pintrix::ColorRGBA PixelAt(Spot spot);

private:
    struct State;
    void OpenWindow(std::unique_ptr<QWidget> window, int width, int height);

    std::unique_ptr<State> mState;
};

/// Every node at or below `root`, parents first, for which `matches` holds.
std::vector<vyrui::ui::UI_Node*> FindNodes(vyrui::ui::UI_Node& root,
                                           const std::function<bool(vyrui::ui::UI_Node&)>& matches);

/// Every node of that class at or below `root`, in the order of their attachment.
template <class T>
std::vector<T*> FindAll(vyrui::ui::UI_Node& root)
{
    std::vector<T*> found;
    for (auto* node : FindNodes(root, [](auto& candidate) { return dynamic_cast<T*>(&candidate) != nullptr; }))
        found.push_back(dynamic_cast<T*>(node));
    return found;
}

/// These throw when there is none, which fails the test.
template <class T>
T& Find(vyrui::ui::UI_Node& root)
{
    return *FindAll<T>(root).at(0);
}
vyrui::ui::UI_Node& FindByID(vyrui::ui::UI_Node& root, std::string_view nodeID);
vyrui::ui::UI_Node& FindByToolTip(vyrui::ui::UI_Node& root, vyrui::UTF16View toolTip);

} // namespace support
