#pragma once

#include <vyrui/controls/StaticText.h>

namespace vyrui::controls {

class UI_ListBox;

enum class CheckboxState { Unchecked = 0, Checked = 1 };

enum class ItemCheckbox { Without, With };

/// A row of a list box.
class UI_ListBoxItem : public virtual vyrcore::utility::RefCountedInterface
{
public:
    explicit UI_ListBoxItem(ItemCheckbox checkbox = ItemCheckbox::Without);

    void Init(UTF16String label);
    /// Never null.
    const UI_StaticText* GetItemLabel() const { return mLabel.get(); }

    void SetCheckboxState(CheckboxState state);
    CheckboxState GetCheckboxState() const { return mState; }
    /// Called when the user has changed the check box.
    void SetRequestCheckboxNotify(std::function<void()> handler) { mOnCheckboxChanged = std::move(handler); }

    /// A row is as wide as its list.
    void SetHeight(float height);
    float GetHeight() const { return mHeight; }

private:
    friend class UI_ListBox;

    void StateChanged();

    UI_ListBox* mList = nullptr;
    boost::intrusive_ptr<UI_StaticText> mLabel;
    std::function<void()> mOnCheckboxChanged;
    ItemCheckbox mCheckbox;
    CheckboxState mState = CheckboxState::Unchecked;
    float mHeight = 20;
    bool mSelected = false;
};

using UI_ListBoxItemPtr = boost::intrusive_ptr<UI_ListBoxItem>;

/// A short vertical list, of which several rows can be selected. It notifies when the selection changes.
class UI_ListBox : public UI_ControlView
{
public:
    UI_ListBox();
    ~UI_ListBox() override;

    int Size() const { return static_cast<int>(mItems.size()); }
    /// Null when there is no such row.
    UI_ListBoxItem* GetItem(int index) const;

    /// The row must be in no list, and `index` at most `Size()`.
    void InsertItem(int index, UI_ListBoxItemPtr item);
    void AppendItem(UI_ListBoxItemPtr item) { InsertItem(Size(), std::move(item)); }
    /// The row must exist.
    UI_ListBoxItemPtr RemoveItem(int index);
    void DeleteAllItems();

    /// Selects that row alone, and scrolls to it. Nothing happens when there is none.
    void SelectItem(int index);
    /// Ascending.
    std::vector<int> GetSelectedIndices() const;
    /// False keeps the user from deselecting the last selected row.
    void SetSupportNoneSelected(bool support) { mSupportNoneSelected = support; }

private:
    friend class UI_ListBoxItem;

    QWidget* NewWidget(QWidget* parent) override;
    void UpdateWidget(QWidget& widget) override;
    void OnSelectionChanged();
    void OnCheckboxChanged(int index, CheckboxState state);

    std::vector<UI_ListBoxItemPtr> mItems;
    bool mSupportNoneSelected = true;
};

} // namespace vyrui::controls
