#pragma once

#include <vyrui/Types.h>

#include <cstdint>
#include <utility>

namespace vyrui::ui {

enum class Modifier : std::uint8_t {
    None = 0,
    Alt = 1,
    Extend = 2, ///< Shift.
    Toggle = 4, ///< Control.
    Meta = 8,
};

/// The modifier keys that are held.
class Modifiers
{
public:
    constexpr Modifiers(Modifier modifier = Modifier::None)
        : mBits(static_cast<std::uint8_t>(modifier))
    {}

    constexpr bool Has(Modifier modifier) const { return (mBits & static_cast<std::uint8_t>(modifier)) != 0; }
    constexpr bool IsEmpty() const { return mBits == 0; }

    friend constexpr bool operator==(Modifiers, Modifiers) = default;
    friend constexpr Modifiers operator|(Modifiers a, Modifiers b) { return static_cast<Modifier>(a.mBits | b.mBits); }

private:
    std::uint8_t mBits;
};

constexpr Modifiers operator|(Modifier a, Modifier b)
{
    return Modifiers(a) | Modifiers(b);
}

/// What the window system said of an event; a drag starts from one.
struct OS_Event
{
    PointF mGlobalPosition;
};

enum class PointerAction {
    Press = 1,
    Release = 2,
    Move = 3,
    Wheel = 4,
    Leave = 5,
    Rotate = 7,
    Magnify = 8,
    Scroll = 10,
};

class PointerEvent
{
public:
    PointerEvent(PointerAction action, PointF position, Modifiers modifiers, OS_Event osEvent = {})
        : mAction(action)
        , mPosition(position)
        , mModifiers(modifiers)
        , mOSEvent(osEvent)
    {}
    PointerEvent(const PointerEvent&) = default;
    PointerEvent& operator=(const PointerEvent&) = default;
    virtual ~PointerEvent();

    PointerAction GetAction() const { return mAction; }
    /// In the coordinates of the node that is being asked, which need not be the event's target.
    PointF GetPosition() const { return mPosition; }
    Modifiers GetModKey() const { return mModifiers; }
    const OS_Event& GetOSEvent() const { return mOSEvent; }

private:
    PointerAction mAction;
    PointF mPosition;
    Modifiers mModifiers;
    OS_Event mOSEvent;
};

enum class MouseButton { None = 0, Left = 1, Middle = 2, Right = 4 };

enum class WheelAxis { Vertical = 0, Horizontal = 1 };

struct WheelTurn
{
    /// Whole notches; positive away from the user, or to the left. 0 while a fine wheel is between two.
    int mDelta = 0;
    WheelAxis mAxis = WheelAxis::Vertical;
    bool mInverted = false;
};

/// A press, release, move, turn of the wheel or leave.
class MouseEvent : public PointerEvent
{
public:
    explicit MouseEvent(const PointerEvent& event, MouseButton button = MouseButton::None, int clickCount = 0,
                        WheelTurn wheel = {})
        : PointerEvent(event)
        , mButton(button)
        , mClickCount(clickCount)
        , mWheel(wheel)
    {}

    /// Null for a gesture.
    static const MouseEvent* GetMouseEventForPointerEvent(const PointerEvent& event);

    /// The button that went down or up.
    MouseButton GetButton() const { return mButton; }
    /// Which of a run of quick clicks this press is, from 1. A release has the count of its press.
    int GetClickCount() const { return mClickCount; }
    int GetWheelDelta() const { return mWheel.mDelta; }
    WheelAxis GetWheelAxis() const { return mWheel.mAxis; }
    bool IsWheelInverted() const { return mWheel.mInverted; }

private:
    MouseButton mButton;
    int mClickCount;
    WheelTurn mWheel;
};

/// One step of a touch pad's rotation, pinch or two-finger scroll.
class GestureEvent : public PointerEvent
{
public:
    /// `amount` is the rotation or the magnification, whichever the action names.
    GestureEvent(const PointerEvent& event, float amount, PointI scrollAmount = {})
        : PointerEvent(event)
        , mAmount(amount)
        , mScrollAmount(scrollAmount)
    {}

    /// Null for a mouse event.
    static const GestureEvent* GetGestureEventForPointerEvent(const PointerEvent& event);

    /// In degrees.
    float GetRotation() const { return GetAction() == PointerAction::Rotate ? mAmount : 0; }
    /// Positive when the fingers spread.
    float GetMagnification() const { return GetAction() == PointerAction::Magnify ? mAmount : 0; }
    /// The pixels to add to a scroll position.
    PointI GetScrollAmount() const { return mScrollAmount; }

private:
    float mAmount;
    PointI mScrollAmount;
};

enum class KeyboardCode {
    Other = 0, ///< Tell it by its characters.
    Backspace = 1,
    Tab = 2,
    Space = 3,
    Return = 4,
    Enter = 5,
    Escape = 6,
    Delete = 35,
    Home = 36,
    End = 37,
    PageUp = 38,
    PageDown = 39,
    Left = 42,
    Right = 43,
    Up = 44,
    Down = 45,
};

/// A key that writes text and whose `KeyDown` a node leaves unhandled is offered to it again as `Characters`.
enum class KeyboardEventType { KeyDown = 1, KeyUp = 2, Characters = 3 };

class KeyboardEvent
{
public:
    KeyboardEvent(KeyboardEventType type, KeyboardCode code, Modifiers modifiers = {}, UTF16String characters = {},
                  std::uint16_t osCode = 0, bool repeat = false)
        : mType(type)
        , mCode(code)
        , mModifiers(modifiers)
        , mCharacters(std::move(characters))
        , mOSCode(osCode)
        , mRepeat(repeat)
    {}

    KeyboardEventType GetType() const { return mType; }
    KeyboardCode GetKeyboardCode() const { return mCode; }
    Modifiers GetModKey() const { return mModifiers; }
    const UTF16String& GetCharacters() const { return mCharacters; }
    std::uint16_t GetOSCode() const { return mOSCode; }
    bool IsRepeat() const { return mRepeat; }

    /// Whether it is that key with exactly those modifiers, whatever the type.
    bool CompareShortcut(KeyboardCode code, Modifiers modifiers = {}) const
    {
        return mCode == code && mModifiers == modifiers;
    }
    /// Without modifiers, whatever the type.
    bool IsReturnOrEnter() const
    {
        return CompareShortcut(KeyboardCode::Return) || CompareShortcut(KeyboardCode::Enter);
    }

private:
    KeyboardEventType mType;
    KeyboardCode mCode;
    Modifiers mModifiers;
    UTF16String mCharacters;
    std::uint16_t mOSCode;
    bool mRepeat;
};

} // namespace vyrui::ui
