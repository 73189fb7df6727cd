#pragma once

#include <vyrui/controls/Button.h>

namespace vyrui::controls {

enum class DialogResponse { Cancelled = 0, Confirmed = 1 };

/// The root of a modal window. It opens at the size of its rectangle, which is also its least.
class UI_Dialog : public ui::UI_SubView
{
public:
    using SizeChangedHandler = std::function<void(PointF delta)>;
    /// Answers whether the dialog counts as confirmed.
    using PostClosedHandler = std::function<bool(DialogResponse response)>;

    void SetTitle(UTF16String title) { mTitle = std::move(title); }
    void SetResizable(bool resizable) { mResizable = resizable; }

    /// Return clicks the one, unless another button has the focus, and Escape the other.
    /// Closing the window cancels without a click.
    void SetOkButton(boost::intrusive_ptr<UI_Button> button);
    void SetCancelButton(boost::intrusive_ptr<UI_Button> button) { mCancelButton = std::move(button); }

    void SetSizeChangedNotify(SizeChangedHandler handler) { mOnSizeChanged = std::move(handler); }
    void SetOnHandlePostClosedFnx(PostClosedHandler handler) { mOnClosed = std::move(handler); }

    /// Shows the dialog over the window of `parent`; answers, once it has closed, whether it was confirmed. A dialog
    /// whose parent closes while it is open closes with it, as cancelled; for a closed parent it doesn't open.
    bool RunModal(const ui::UI_Node& parent);
    void Close(DialogResponse response);

    void UI_SizeChanged(const RectF& localRect) override;
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;

private:
    UTF16String mTitle;
    bool mResizable = false;
    SizeF mSize;
    boost::intrusive_ptr<UI_Button> mOkButton;
    boost::intrusive_ptr<UI_Button> mCancelButton;
    SizeChangedHandler mOnSizeChanged;
    PostClosedHandler mOnClosed;
};

} // namespace vyrui::controls
