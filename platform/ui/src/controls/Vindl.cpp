/*
 * Turns a layout script into a dialog and runs it. The text becomes a tree of elements, then a
 * tree of boxes whose sizes are worked out from the leaves up, and at last Place hands out frames
 * from the root down. The boxes are needed only while building; afterwards the controls sit side
 * by side in the dialog, where GetUINodePtr finds them by identifier.
 */
#include <vyrvindl/Vindl.h>

#include "controls/VindlParser.h"

#include <vyrcore/Localizer.h>
#include <vyrui/controls/ListBox.h>
#include <vyrui/controls/Popup.h>

#include <algorithm>
#include <istream>
#include <iterator>

namespace vyrvindl {
namespace {

using namespace vyrui::controls;
using vyrcore::ZString;
using vyrcore::utility::MakeRef;
using vyrui::PointF;
using vyrui::RectF;
using vyrui::SizeF;
using vyrui::ui::UI_NodePtr;

constexpr float kDialogMargin = 14;
// The horizontal gap between neighbours in a row; kColumnSpacing is the vertical gap between
// neighbours in a column.
constexpr float kRowSpacing = 12;
constexpr float kColumnSpacing = 8;
constexpr float kLeastButtonWidth = 88;

constexpr std::string_view kOkKey = "$$$/vyrvindl/OK=OK";
constexpr std::string_view kCancelKey = "$$$/vyrvindl/Cancel=Cancel";

enum class Stacking { Row, Column };

/// A control, or a row or column of boxes.
struct Box
{
    // Null for a row or column, which only groups its children and has no node in the dialog.
    UI_NodePtr mControl;
    // The least size, known before anything is placed. Filling does not change it; Place stretches
    // the frame instead.
    SizeF mSize;
    Stacking mStacking = Stacking::Column;
    std::vector<Box> mChildren;
    // Measured along the direction in which the parent stacks: to the left in a row, above in a
    // column.
    float mSpaceBefore = 0;
    // Place heeds this only for a child of a column, and mFillsHeight only for a child of a row.
    bool mFillsWidth = false;
    bool mFillsHeight = false;
};

Box MakeControlBox(UI_NodePtr control, std::string_view identifier)
{
    control->UI_SetNodeID(std::string(identifier));
    return {.mControl = control, .mSize = control->UI_GetRecommendedSize()};
}

Box MakeButtonBox(std::string_view textKey, std::string_view identifier)
{
    const auto button = MakeRef<UI_TextButton>();
    button->SetText(ZString(textKey));
    Box box = MakeControlBox(button, identifier);
    box.mSize.width = std::max(box.mSize.width, kLeastButtonWidth);
    return box;
}

Box Stack(Stacking stacking, std::vector<Box> children)
{
    SizeF size;
    for (Box& child : children) {
        // The regular gap comes on top of the child's own space: a second child in a column with a
        // spaceBefore of 10 ends up with 18. The first child keeps just its own. An empty list
        // never reaches front().
        if (&child != &children.front())
            child.mSpaceBefore += stacking == Stacking::Row ? kRowSpacing : kColumnSpacing;
        // Sizes add up along the stacking direction and the largest counts across it. Boxes of 88
        // x 20 and 100 x 30 in a row give 88 + 12 + 100 = 200 by 30.
        if (stacking == Stacking::Row)
            size = {size.width + child.mSpaceBefore + child.mSize.width, std::max(size.height, child.mSize.height)};
        else
            size = {std::max(size.width, child.mSize.width), size.height + child.mSpaceBefore + child.mSize.height};
    }
    return {.mSize = size, .mStacking = stacking, .mChildren = std::move(children)};
}

Box AddLabel(std::string_view textKey, Box box)
{
    const auto text = MakeRef<UI_StaticText>();
    text->SetValue(ZString(textKey));
    // The label gets an empty identifier, since the one from the script belongs to the control
    // beside it.
    Box label = MakeControlBox(text, {});
    label.mFillsHeight = true;
    return Stack(Stacking::Row, {std::move(label), std::move(box)});
}

// Declared early because Build, BuildContent and BuildChildren call one another, once for each
// level of nesting.
Box Build(const Element& element);

Box BuildChildren(const Element& element, Stacking stacking)
{
    std::vector<Box> children;
    std::ranges::transform(element.mChildren, std::back_inserter(children), Build);
    return Stack(stacking, std::move(children));
}

Box BuildContent(const Element& element)
{
    const std::string_view identifier = element.GetText("identifier");
    if (element.mType == "row")
        return BuildChildren(element, Stacking::Row);
    if (element.mType == "column")
        return BuildChildren(element, Stacking::Column);
    if (element.mType == "vyr_button")
        return MakeButtonBox(element.GetText("name"), identifier);
    if (element.mType == "vyr_popup")
        return MakeControlBox(MakeRef<UI_Popup>(), identifier);
    if (element.mType == "vyr_listbox")
        return MakeControlBox(MakeRef<UI_ListBox>(), identifier);
    if (element.mType == "vyr_ok_cancel_column") {
        std::vector<Box> buttons{MakeButtonBox(kOkKey, "okButton"), MakeButtonBox(kCancelKey, "cancelButton")};
        // Makes both buttons as wide as their column, which is at least as wide as the wider of
        // the two, whatever the length of the translated texts.
        for (Box& button : buttons)
            button.mFillsWidth = true;
        return Stack(Stacking::Column, std::move(buttons));
    }
    // Only the types above are known; a misspelt one stops the whole dialog instead of leaving a
    // gap in it.
    ThrowLayoutError("there is no element " + element.mType);
}

Box Build(const Element& element)
{
    Box box = BuildContent(element);
    // The minimums can enlarge a box but never shrink it, and an absent attribute counts as 0.
    // Scripts may use either spelling of the height attribute; if both are there, the larger value
    // wins.
    box.mSize = {std::max(box.mSize.width, element.GetLength("minWidth")),
                 std::max({box.mSize.height, element.GetLength("minHeight"), element.GetLength("minHeigth")})};
    // This comes after the minimums, so minWidth applies to the popup alone and the label's width
    // is added to it.
    if (element.mType == "vyr_popup" && !element.GetText("name").empty())
        box = AddLabel(element.GetText("name"), std::move(box));
    // These three describe the outermost box. For a popup with a label that is the row around
    // both, not the popup.
    box.mSpaceBefore = element.GetLength("spaceBefore");
    box.mFillsWidth = element.GetText("horizontal") == "fill";
    box.mFillsHeight = element.GetText("vertical") == "fill";
    return box;
}

/// Every control becomes a child of the dialog itself, so that a controller can move them freely.
void Place(const Box& box, const RectF& frame, UI_Dialog& dialog)
{
    if (box.mControl) {
        box.mControl->UI_SetLocalRectF(frame);
        box.mControl->UI_Show(true);
        dialog.ChildPushBack(box.mControl);
    }

    // The corner where the next child starts. In a column that begins at y = 14, a first child 20
    // high ends at 34, and a second one with a space of 8 starts at 42.
    PointF next{frame.x, frame.y};
    for (const Box& child : box.mChildren) {
        RectF place{next.x, next.y, child.mSize.width, child.mSize.height};
        if (box.mStacking == Stacking::Row) {
            place.x += child.mSpaceBefore;
            // A child can fill only across the stacking direction; along it, each child keeps its
            // computed size and any room left over stays at the end.
            place.height = child.mFillsHeight ? frame.height : place.height;
            next.x = place.Right();
        } else {
            place.y += child.mSpaceBefore;
            place.width = child.mFillsWidth ? frame.width : place.width;
            next.y = place.Bottom();
        }
        Place(child, place, dialog);
    }
}

boost::intrusive_ptr<UI_Dialog> BuildDialog(const Element& element)
{
    const auto dialog = MakeRef<UI_Dialog>();
    dialog->UI_SetNodeID(std::string(element.GetText("identifier")));
    dialog->SetTitle(ZString(element.GetText("name")));
    dialog->SetResizable(element.GetText("resizable") == "true");

    const Box content = BuildChildren(element, Stacking::Column);
    const auto [width, height] = content.mSize;
    // The margin surrounds the content on all sides: 200 x 100 of content makes a dialog of 228 x
    // 128.
    dialog->UI_SetLocalRectF({0, 0, width + 2 * kDialogMargin, height + 2 * kDialogMargin});
    Place(content, {kDialogMargin, kDialogMargin, width, height}, *dialog);
    return dialog;
}

} // namespace

UI_Vindl::UI_Vindl(vyrui::UTF8String name, vyrui::ui::UI_Node& parent)
    : mName(std::move(name))
    , mParent(&parent)
{}

UI_Vindl::~UI_Vindl() = default;

void UI_Vindl::ParseVindlScript(std::istream& script)
{
    const Element root = ParseLayout(std::string(std::istreambuf_iterator<char>(script), {}));
    // Checked before anything is built, so a script for another dialog leaves mView as it was.
    if (root.mType != "vyr_dialog" || root.GetText("identifier") != mName)
        ThrowLayoutError("it is not the dialog " + mName);

    // mView has to be set first, because GetUINodePtr finds nothing without it. The handlers are
    // installed before RunModal, so that they are in place when the dialog starts to run.
    mView = BuildDialog(root);
    InitializeView();
    InstallDialogHandlers();
    mView->RunModal(*mParent);
}

vyrui::ui::UI_Node* UI_Vindl::GetUINodePtr(std::string_view identifier) const
{
    if (!mView)
        return nullptr;
    const auto& controls = mView->GetChildren();
    // Searching the direct children is enough, because Place adds every control to the dialog
    // itself. If an identifier occurs twice, the first control in script order is found; the
    // identifier of a row or column finds nothing.
    const auto found = std::ranges::find(controls, identifier, &vyrui::ui::UI_Node::UI_GetNodeID);
    return found == controls.end() ? nullptr : found->get();
}

} // namespace vyrvindl
