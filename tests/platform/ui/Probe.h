/*
 * Gives UI tests a view they can script and a fixture that fills a window with one. The framework
 * calls the private overrides, which record what arrives and pass it on to the std::function
 * members that a test has set. Pointer events with a click count also go into a text log, which a
 * test empties by taking it. Drawing, pointer and key handlers may stay unset: nothing is painted
 * then, and the event is answered with false.
 */
#pragma once

#include "support/Window.h"

#include <utility>

namespace support {

/// A view that does what a test tells it to, and writes down the pointer events that reach it.
class Probe : public vyrui::ui::UI_SubView
{
public:
    using Ptr = boost::intrusive_ptr<Probe>;

    static Ptr Make() { return vyrcore::utility::MakeRef<Probe>(); }

    /// A new child, shown.
    Ptr Add(const vyrui::RectF& frame)
    {
        Ptr child = Make();
        child->UI_SetLocalRectF(frame);
        child->UI_Show(true);
        ChildPushBack(child);
        return child;
    }

    void Fill(vyrui::pintrix::ColorRGBA color)
    {
        // The rectangle is read at each draw, so the fill follows a later resize. The capture is a
        // bare this, since a Ptr kept in the probe's own member would keep the probe alive for
        // good.
        mDraw = [this, color](auto* context) { context->GetSurface()->FillRect(color, UI_GetLocalRectF()); };
        UI_Invalidate();
    }

    bool HasWidget() const { return GetWidget() != nullptr; }

    /// "press 10,20 x1" for each press and release since the last call.
    std::vector<std::string> TakeClicks() { return std::exchange(mClicks, {}); }

    static std::string Describe(const vyrui::ui::MouseEvent& event)
    {
        using vyrui::ui::PointerAction;
        const PointerAction action = event.GetAction();
        const std::string name = action == PointerAction::Press     ? "press"
                                 : action == PointerAction::Release ? "release"
                                                                    : "move";
        // The casts drop fractions: a press at 10.9,20.2 with one click gives "press 10,20 x1". A
        // count of zero adds no suffix.
        return name + " " + std::to_string(int(event.GetPosition().x)) + "," +
               std::to_string(int(event.GetPosition().y)) +
               (event.GetClickCount() ? " x" + std::to_string(event.GetClickCount()) : "");
    }

    std::function<void(vyrui::pintrix::Pintrix*)> mDraw;
    std::function<bool(UI_Node* target, const vyrui::ui::MouseEvent&)> mMouse;
    std::function<bool(const vyrui::ui::KeyboardEvent&)> mPreKey;
    std::function<bool(const vyrui::ui::KeyboardEvent&)> mKey;
    std::function<void(int timerID)> mTimer;
    std::function<void()> mDestroyed;
    std::vector<vyrui::RectF> mSizes;
    int mPaints = 0;
    int mVisibilityChanges = 0;

    ~Probe() override
    {
        if (mDestroyed)
            mDestroyed();
    }

private:
    void UI_Draw(vyrui::pintrix::Pintrix* context) override
    {
        ++mPaints;
        if (mDraw)
            mDraw(context);
    }
    bool UI_DoMouseEvent(UI_Node* target, const vyrui::ui::MouseEvent& event) override
    {
        // Logged before the handler runs and whatever it answers; events without a click count
        // reach only the handler.
        if (event.GetClickCount() > 0)
            mClicks.push_back(Describe(event));
        return mMouse && mMouse(target, event);
    }
    bool UI_DoPreKeyboardEvent(UI_Node*, const vyrui::ui::KeyboardEvent& event) override
    {
        return mPreKey && mPreKey(event);
    }
    bool UI_DoKeyboardEvent(UI_Node*, const vyrui::ui::KeyboardEvent& event) override { return mKey && mKey(event); }
    bool UI_DoTimerNotify(int timerID) override
    {
        mTimer(timerID);
        return true;
    }
    void UI_SizeChanged(const vyrui::RectF& rect) override { mSizes.push_back(rect); }
    void UI_NodeChanged(vyrui::ui::NodeChange change) override
    {
        mVisibilityChanges += change == vyrui::ui::NodeChange::Visibility;
    }

    std::vector<std::string> mClicks;
};

/// A window of 400 x 300, filled by a probe.
class ProbeTest : public WindowTest
{
protected:
    // The member initializer of mRoot has already run when this body shows it.
    ProbeTest() { ShowInWindow(mRoot, 400, 300); }

    Probe::Ptr mRoot = Probe::Make();
};

} // namespace support
