/*
 * Lets the user choose, for each provider, which columns are shown and in what order. Run() builds
 * the dialog from a layout resource; InitializeView() then wires up the controls, whose callbacks
 * do the rest. The rows of the list hold the edits for the current provider until Apply() writes
 * them to mRecords, which happens on OK and before another provider is shown. The position of a
 * provider in mRecords is also its value in the popup, so that order must not change while the
 * dialog is open.
 */
#include "views/list/EditMediaBrowserColumnsDialog.h"

#include "views/LibraryResources.h"

#include <vyrcore/Error.h>
#include <vyrui/NodeManager.h>
#include <vyrui/Theme.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace vyrmediabrowser {
namespace {

using namespace vyrui::controls;
using vyrcore::CheckedCast;

constexpr std::string_view kDialogName = "EditMediaBrowserColumnsDialog";
constexpr float kRowPadding = 5;

/// A row, with the column that it stands for.
class EditMediaBrowserListBoxItem final : public UI_ListBoxItem
{
public:
    explicit EditMediaBrowserListBoxItem(ColumnRecord column)
        : UI_ListBoxItem(ItemCheckbox::With)
        , mColumn(std::move(column))
    {
        // Reads the member, because the parameter has been moved from by now.
        Init(mColumn.mLabel);
        SetCheckboxState(mColumn.mVisible ? CheckboxState::Checked : CheckboxState::Unchecked);
    }

    // Combines the stored column with the present state of the checkbox; the row's own copy stays
    // as it was.
    ColumnRecord GetEditedColumn() const
    {
        ColumnRecord column = mColumn;
        column.mVisible = GetCheckboxState() == CheckboxState::Checked;
        return column;
    }

private:
    ColumnRecord mColumn;
};

float GetRowHeight()
{
    const auto font = vyrui::pintrix::NewOSSupplier()->NewFont(vyrui::ui::GetFontName(vyrui::ui::FontID::Default),
                                                               UI_ControlView::DefaultTextSize());
    // An ascent of 11.2 and a descent of 2.9 give 19.1 with the padding, cut to a height of 19.
    return std::trunc(font.GetAscent() + font.GetDescent() + kRowPadding);
}

void AddToFrame(vyrui::ui::UI_Node* node, const vyrui::RectF& change)
{
    // The layout may lack a control, so a null node is passed over.
    if (!node)
        return;
    const vyrui::RectF frame = node->UI_GetFrameF();
    node->UI_SetLocalRectF(
        {frame.x + change.x, frame.y + change.y, frame.width + change.width, frame.height + change.height});
}

} // namespace

bool EditMediaBrowserColumnsDialog::Run(vyrui::ui::UI_Node* parent, std::vector<ProviderColumnsRecord>& records,
                                        const UTF16String& currentProviderId)
{
    const std::string_view layout = vyrcore::utility::GetBinaryFromModule(GetLibraryResources(), kDialogName, "vindl");
    // Records must not be empty, because the dialog indexes them by the current provider.
    if (layout.empty() || !parent || records.empty())
        return false;

    std::istringstream script{std::string(layout)};
    EditMediaBrowserColumnsDialog dialog(UTF8String(kDialogName), *parent, records, currentProviderId);
    dialog.ParseVindlScript(script);
    return !dialog.IsCancelled();
}

EditMediaBrowserColumnsDialog::EditMediaBrowserColumnsDialog(UTF8String name, vyrui::ui::UI_Node& parent,
                                                             std::vector<ProviderColumnsRecord>& records,
                                                             const UTF16String& currentProviderId)
    : UI_Vindl(std::move(name), parent)
    , mRecords(records)
{
    // Sorted before the search, so that the index found is the one the popup will use. An unknown
    // provider leaves mCurrentProvider at its initial value.
    std::ranges::sort(mRecords, {}, &ProviderColumnsRecord::mDisplayName);
    const auto current = std::ranges::find(mRecords, currentProviderId, &ProviderColumnsRecord::mProviderId);
    if (current != mRecords.end())
        mCurrentProvider = static_cast<int>(current - mRecords.begin());

    // Ends a capture that is still running. For a press in an icon view this delivers the pending
    // LeftButtonUp() before the dialog opens.
    vyrui::ui::UI_NodeManager::Get().EndInputCapture();
}

void EditMediaBrowserColumnsDialog::InitializeView()
{
    UI_Dialog& view = *GetView();

    mOkButton = WireButton("okButton", [this] { OnOK(); });
    view.SetOkButton(mOkButton);
    mCancelButton = WireButton("cancelButton", [this] { OnCancel(); });
    view.SetCancelButton(mCancelButton);
    mMoveUpButton = WireButton("moveup", [this] { OnMove(MoveDirection::Up); });
    mMoveDownButton = WireButton("movedown", [this] { OnMove(MoveDirection::Down); });

    mProvidersPopup = CheckedCast<UI_Popup>(GetUINodePtr("providersPopup"));
    if (mProvidersPopup) {
        for (const ProviderColumnsRecord& record : mRecords)
            mProvidersPopup->AddItem(record.mDisplayName);
        // Set before the callback is attached, so that the initial value does not run
        // OnProviderChanged().
        mProvidersPopup->SetValue(mCurrentProvider);
        mProvidersPopup->NotifyWhenChanged([this] { OnProviderChanged(); });
    }

    mColumnsList = CheckedCast<UI_ListBox>(GetUINodePtr("columnsList"));
    if (mColumnsList) {
        FillColumnsList();
        mColumnsList->SetSupportNoneSelected(false);
    }

    view.SetSizeChangedNotify([this](vyrui::PointF delta) { OnSizeChanged(delta); });
}

void EditMediaBrowserColumnsDialog::InstallDialogHandlers()
{
    GetView()->SetOnHandlePostClosedFnx([this](DialogResponse response) {
        // A close with the response Cancelled counts as cancelled even if OnCancel() did not run.
        SetCancelled(response == DialogResponse::Cancelled);
        return !IsCancelled();
    });
}

auto EditMediaBrowserColumnsDialog::WireButton(std::string_view identifier, const std::function<void()>& onClick) const
    -> ButtonPtr
{
    auto* button = CheckedCast<UI_Button>(GetUINodePtr(identifier));
    if (button)
        button->NotifyWhenChanged(onClick);
    return button;
}

void EditMediaBrowserColumnsDialog::FillColumnsList()
{
    if (!mColumnsList)
        return;

    // Discards the old rows along with their edits, so Apply() has to come first when these are to
    // be kept.
    mColumnsList->DeleteAllItems();
    const float rowHeight = GetRowHeight();
    for (const ColumnRecord& column : mRecords[mCurrentProvider].mColumns) {
        auto row = vyrcore::utility::MakeRef<EditMediaBrowserListBoxItem>(column);
        row->SetRequestCheckboxNotify([this] { OnCheckboxChanged(); });
        row->SetHeight(rowHeight);
        mColumnsList->AppendItem(std::move(row));
    }
    mColumnsList->SelectItem(0);
}

// Reads the rows from top to bottom, which is how a moved row becomes a new column order. Without
// a list the result is empty.
std::vector<ColumnRecord> EditMediaBrowserColumnsDialog::GetEditedColumns() const
{
    std::vector<ColumnRecord> columns;
    for (int index = 0; mColumnsList && index < mColumnsList->Size(); ++index)
        columns.push_back(CheckedCast<EditMediaBrowserListBoxItem>(mColumnsList->GetItem(index))->GetEditedColumn());
    return columns;
}

bool EditMediaBrowserColumnsDialog::IsAnyColumnChecked() const
{
    return std::ranges::any_of(GetEditedColumns(), &ColumnRecord::mVisible);
}

void EditMediaBrowserColumnsDialog::Apply()
{
    // With no column checked the provider keeps the columns stored before, so it never ends up
    // without a visible one through this dialog. A missing list does not wipe them either.
    if (IsAnyColumnChecked())
        mRecords[mCurrentProvider].mColumns = GetEditedColumns();
}

void EditMediaBrowserColumnsDialog::OnOK()
{
    Apply();
    GetView()->Close(DialogResponse::Confirmed);
}

void EditMediaBrowserColumnsDialog::OnCancel()
{
    SetCancelled(true);
    GetView()->Close(DialogResponse::Cancelled);
}

void EditMediaBrowserColumnsDialog::OnMove(MoveDirection direction)
{
    const std::vector<int> selected = mColumnsList ? mColumnsList->GetSelectedIndices() : std::vector<int>();
    // Exactly one selected row also means that the count below is at least 1, so the remainder is
    // defined.
    if (selected.size() != 1)
        return;

    // A row that leaves one end comes in at the other.
    const int count = mColumnsList->Size();
    // Of 4 rows, row 0 moved up goes to (0 + 3) % 4 = 3, and row 3 moved down to (3 + 1) % 4 = 0.
    const int target = (selected.front() + (direction == MoveDirection::Up ? count - 1 : 1)) % count;
    // The row is taken out before the insertion, so the target counts in the shortened list: from
    // 1 to 2, the former row 2 has moved up to 1 and the row lands after it.
    mColumnsList->InsertItem(target, mColumnsList->RemoveItem(selected.front()));
    mColumnsList->SelectItem(target);
}

void EditMediaBrowserColumnsDialog::OnProviderChanged()
{
    // Must run while mCurrentProvider still names the old provider, or its edits would be stored
    // under the new one.
    Apply();
    mCurrentProvider = mProvidersPopup->GetValue();
    FillColumnsList();
    if (mOkButton)
        mOkButton->UI_SetDisabled(!IsAnyColumnChecked());
}

void EditMediaBrowserColumnsDialog::OnCheckboxChanged()
{
    if (!mOkButton)
        return;
    // OK is available only while at least one column is checked.
    const bool anyChecked = IsAnyColumnChecked();
    mOkButton->SetDefaultAppearance(anyChecked);
    mOkButton->UI_SetDisabled(!anyChecked);
}

void EditMediaBrowserColumnsDialog::OnSizeChanged(vyrui::PointF delta)
{
    // Buttons shift sideways and the list takes up the new space: if the dialog grows by 40 and
    // 30, the buttons move 40 to the right and the list becomes 40 wider and 30 taller.
    for (const ButtonPtr& button : {mMoveDownButton, mMoveUpButton, mOkButton, mCancelButton})
        AddToFrame(button.get(), {.x = delta.x});
    AddToFrame(mColumnsList.get(), {.width = delta.x, .height = delta.y});
}

} // namespace vyrmediabrowser
