/*
 * Runs a node as a modal Qt dialog and turns its result into a DialogResponse. RunModal lends the
 * node a window for the length of one modal loop, and Close ends that loop through the QDialog.
 * Return and Escape are routed to the dialog's buttons.
 */
#include <vyrui/controls/Dialog.h>

#include "Conversions.h"
#include "Widgets.h"

#include <QDialog>
#include <QPointer>

namespace vyrui::controls {

using ui::KeyboardCode;

void UI_Dialog::SetOkButton(boost::intrusive_ptr<UI_Button> button)
{
    mOkButton = std::move(button);
    if (mOkButton)
        mOkButton->SetDefaultAppearance(true);
}

// Blocks until the dialog closes. The close handler's return value, when there is a handler,
// replaces the accepted flag as the result.
bool UI_Dialog::RunModal(const ui::UI_Node& parent)
{
    const vyrcore::threads::UserInterfaceCall call;
    if (parent.UI_IsClosed())
        return mOnClosed ? mOnClosed(DialogResponse::Cancelled) : false;
    const QWidget* parentWidget = detail::GetWidget(parent);

    // The parent's window may be destroyed meanwhile, and takes the dialog's with it.
    const QPointer<QDialog> window = new QDialog(parentWidget ? parentWidget->window() : nullptr);
    window->setWindowTitle(detail::ToSingleLine(mTitle));
    const QSize size = detail::ToQt(UI_GetLocalRectF()).size().toSize();
    // The node's size is the smallest allowed; a dialog that isn't resizable gets it as the
    // maximum too.
    window->setMinimumSize(size);
    if (!mResizable)
        window->setMaximumSize(size);
    window->resize(size);

    UI_Show(true);
    detail::AdoptWidget(*this, *window);
    detail::PrepareForModalLoop();
    // A dialog whose parent closes meanwhile closes with it, and its answer belongs to nobody.
    bool accepted = false;
    {
        const detail::ModalLoop loop(parent, *window);
        accepted = window->exec() == QDialog::Accepted && !parent.UI_IsClosed();
    }
    // The node lets go of its widget before the window is deleted. If the window is already gone,
    // the QPointer is null and the delete does nothing.
    detail::ReleaseWidget(*this);
    UI_Show(false);
    delete window.data();

    return mOnClosed ? mOnClosed(accepted ? DialogResponse::Confirmed : DialogResponse::Cancelled) : accepted;
}

void UI_Dialog::Close(DialogResponse response)
{
    if (auto* window = qobject_cast<QDialog*>(GetWidget()))
        window->done(response == DialogResponse::Confirmed ? QDialog::Accepted : QDialog::Rejected);
}

void UI_Dialog::UI_SizeChanged(const RectF& localRect)
{
    // The handler gets the difference, not the size: from 400 x 300 to 450 x 280 it is (50, -20).
    // mSize is updated first, so a resize from within the handler is measured from the new size.
    const PointF delta{localRect.width - mSize.width, localRect.height - mSize.height};
    mSize = {localRect.width, localRect.height};
    if (mOnSizeChanged)
        mOnSizeChanged(delta);
}

bool UI_Dialog::UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event)
{
    if (event.GetType() != ui::KeyboardEventType::KeyDown)
        return false;

    // A focused button takes precedence over the OK button. The key counts as handled even when
    // there is neither.
    if (event.IsReturnOrEnter()) {
        if (auto* focused = dynamic_cast<UI_Button*>(target))
            focused->Click();
        else if (mOkButton)
            mOkButton->Click();
        return true;
    }
    if (event.CompareShortcut(KeyboardCode::Escape)) {
        if (mCancelButton)
            mCancelButton->Click();
        else
            Close(DialogResponse::Cancelled);
        return true;
    }
    return false;
}

} // namespace vyrui::controls
