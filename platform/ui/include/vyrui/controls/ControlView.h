#pragma once

#include <vyrui/Node.h>

#include <concepts>

/// Controls report what the user does; no setter ever notifies. A handler may change, rebuild or drop its control.
/// All texts are plain.
namespace vyrui::controls {

class UI_ControlView;

class UI_ControlChangedMessage
{
public:
    explicit UI_ControlChangedMessage(UI_ControlView* control)
        : mControl(control)
    {}

    UI_ControlView* GetControl() const { return mControl; }

private:
    UI_ControlView* mControl;
};

/// The base of controls. Those that take input want the keyboard focus from the start.
class UI_ControlView : public ui::UI_Node
{
public:
    using ChangeHandler = std::function<void(const UI_ControlChangedMessage&)>;

    static float DefaultTextSize();

    /// Replaces the handler of the user's finished changes. It takes the message, or nothing.
    void NotifyWhenChanged(ChangeHandler handler) { mOnChanged = std::move(handler); }
    void NotifyWhenChanged(std::invocable auto handler)
    {
        mOnChanged = [handler](const UI_ControlChangedMessage&) { handler(); };
    }

    /// Keeps a button looking pressed.
    void SetDownState(bool down);
    bool GetDownState() const { return mDown; }

    void SetSuppressFocusDrawing(bool suppress);
    bool GetSuppressFocusDrawing() const { return mSuppressFocusDrawing; }

    void UI_NodeChanged(ui::NodeChange change) override;

protected:
    UI_ControlView() = default;

    /// Makes the bare widget and connects it; `UpdateWidget` then gives it the control's state.
    virtual QWidget* NewWidget(QWidget* parent) { return UI_Node::CreateWidget(parent); }
    /// The widget's signals are blocked meanwhile, and it is repainted afterwards.
    virtual void UpdateWidget(QWidget&) {}

    /// Each setter ends with it.
    void StateChanged();
    void NotifyChanged();

private:
    QWidget* CreateWidget(QWidget* parent) final;
    void ApplyState(QWidget& widget);

    ChangeHandler mOnChanged;
    bool mDown = false;
    bool mSuppressFocusDrawing = false;
};

enum class InteractiveChange { Changing = 1, Finished = 2 };

class UI_InteractiveControlChangedMessage : public UI_ControlChangedMessage
{
public:
    UI_InteractiveControlChangedMessage(UI_ControlView* control, InteractiveChange change)
        : UI_ControlChangedMessage(control)
        , mChange(change)
    {}

    InteractiveChange GetChangeMessage() const { return mChange; }

private:
    InteractiveChange mChange;
};

/// A control that also reports the steps on the way: each move of a drag, each character typed.
class UI_InteractiveControlView : public UI_ControlView
{
public:
    using InteractiveChangeHandler = std::function<void(const UI_InteractiveControlChangedMessage&)>;

    /// Replaces the handler. It takes the message, or nothing.
    void NotifyWhenChangedInteractively(InteractiveChangeHandler handler) { mOnStep = std::move(handler); }
    void NotifyWhenChangedInteractively(std::invocable auto handler)
    {
        mOnStep = [handler](const UI_InteractiveControlChangedMessage&) { handler(); };
    }

protected:
    /// `Finished` then reaches the handler of `NotifyWhenChanged` too.
    void NotifyChangedInteractively(InteractiveChange change);

private:
    InteractiveChangeHandler mOnStep;
};

} // namespace vyrui::controls
