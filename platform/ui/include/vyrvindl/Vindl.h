#pragma once

#include <vyrui/controls/Dialog.h>

#include <iosfwd>

/// Dialogs built from a text in Vindl, the layout language:
///
///     vyr_dialog(identifier: "Example", name: "$$$/Example/Title=Example", resizable: true) {
///         row {
///             vyr_listbox(identifier: "list", minHeight: 200, horizontal: fill);  // To the end of the line.
///             column(vertical: top) { vyr_ok_cancel_column; vyr_button(name: "More", spaceBefore: 10); }
///         }
///     }
///
/// The elements are those above and `vyr_popup`. Any may have a `minWidth`, a `minHeight` (or `minHeigth`),
/// `spaceBefore`, and a `horizontal` or `vertical` placement across its container: `left`, `top` or `fill`.
/// A control is found by its `identifier`; its `name` is the key of its text or label. The standard buttons are
/// "okButton" and "cancelButton". An attribute that an element has no use for is ignored.
namespace vyrvindl {

/// The base of a dialog's controller. User-interface thread only.
class UI_Vindl
{
public:
    /// `name` is the identifier of the dialog in the text; `parent` is the node over whose window it opens.
    UI_Vindl(vyrui::UTF8String name, vyrui::ui::UI_Node& parent);
    UI_Vindl(const UI_Vindl&) = delete;
    UI_Vindl& operator=(const UI_Vindl&) = delete;
    virtual ~UI_Vindl();

    /// Builds the dialog, has the subclass wire it, and returns when the user has closed it.
    /// Throws `vyrcore::Error` when the text is not a layout of this dialog.
    void ParseVindlScript(std::istream& script);

protected:
    /// These two are called in this order, between the building and the running.
    virtual void InitializeView() = 0;
    virtual void InstallDialogHandlers() = 0;

    /// Null before the building.
    vyrui::controls::UI_Dialog* GetView() const { return mView.get(); }
    /// Null when no element has that identifier.
    vyrui::ui::UI_Node* GetUINodePtr(std::string_view identifier) const;

private:
    vyrui::UTF8String mName;
    vyrui::ui::UI_NodePtr mParent;
    boost::intrusive_ptr<vyrui::controls::UI_Dialog> mView;
};

} // namespace vyrvindl
