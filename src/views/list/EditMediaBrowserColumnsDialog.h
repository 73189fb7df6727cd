#pragma once

#include <vyrmediabrowser/Types.h>

#include <vyrui/controls/ListBox.h>
#include <vyrui/controls/Popup.h>
#include <vyrvindl/Vindl.h>

namespace vyrmediabrowser {

struct ColumnRecord
{
    UTF16String mFieldId;
    UTF16String mLabel;
    float mWidth = 0;
    bool mVisible = false;

    friend bool operator==(const ColumnRecord&, const ColumnRecord&) = default;
};

struct ProviderColumnsRecord
{
    UTF16String mProviderId;
    UTF16String mDisplayName;
    std::vector<ColumnRecord> mColumns; ///< In display order.
};

/// The modal dialog in which the user chooses and orders the list view's columns, for each provider.
class EditMediaBrowserColumnsDialog final : public vyrvindl::UI_Vindl
{
public:
    /// True when the user confirmed; false also without a parent or without records, when nothing is shown.
    /// The records are sorted by name and edited in place, even by a dialog that is then cancelled.
    static bool Run(vyrui::ui::UI_Node* parent, std::vector<ProviderColumnsRecord>& records,
                    const UTF16String& currentProviderId);

private:
    using ButtonPtr = boost::intrusive_ptr<vyrui::controls::UI_Button>;

    enum class MoveDirection { Up, Down };

    EditMediaBrowserColumnsDialog(UTF8String name, vyrui::ui::UI_Node& parent,
                                  std::vector<ProviderColumnsRecord>& records, const UTF16String& currentProviderId);

    void InitializeView() override;
    void InstallDialogHandlers() override;

    bool IsCancelled() const { return mCancelled; }
    void SetCancelled(bool cancelled) { mCancelled = cancelled; }

    ButtonPtr WireButton(std::string_view identifier, const std::function<void()>& onClick) const;
    void FillColumnsList();
    std::vector<ColumnRecord> GetEditedColumns() const;
    bool IsAnyColumnChecked() const;
    void Apply();

    void OnOK();
    void OnCancel();
    void OnMove(MoveDirection direction);
    void OnProviderChanged();
    void OnCheckboxChanged();
    void OnSizeChanged(vyrui::PointF delta);

    std::vector<ProviderColumnsRecord>& mRecords;
    int mCurrentProvider = 0;

    // Each is null when the layout lacks it.
    boost::intrusive_ptr<vyrui::controls::UI_ListBox> mColumnsList;
    ButtonPtr mMoveUpButton;
    ButtonPtr mMoveDownButton;
    ButtonPtr mOkButton;
    ButtonPtr mCancelButton;
    boost::intrusive_ptr<vyrui::controls::UI_Popup> mProvidersPopup;

    bool mCancelled = false;
};

} // namespace vyrmediabrowser
