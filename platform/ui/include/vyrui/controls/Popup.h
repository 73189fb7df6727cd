#pragma once

#include <vyrui/Images.h>
#include <vyrui/controls/ControlView.h>

namespace vyrui::controls {

/// The value of a popup in which nothing is chosen.
inline constexpr int kNoItem = -1;

enum class ItemCheckStyle {
    Manual = 0,     ///< Only `CheckItem` gives a check mark. While no item has one, the chosen item is bold.
    ChosenItem = 1, ///< The chosen item has one too.
};

/// A button that shows the chosen item and opens a menu of all.
/// Setters ignore an index that is no item's, and queries answer false or an empty text.
class UI_Popup : public UI_ControlView
{
public:
    UI_Popup();

    /// An item without text is a separator, which can't be chosen. Adding chooses nothing.
    void AddItem(UTF16String text);
    void DeleteAllItems();
    int Size() const { return static_cast<int>(mItems.size()); }
    UTF16String GetItemText(int index) const;
    /// The first item with that text, or `kNoItem`.
    int FindItem(UTF16View text) const;

    void SetValue(int index);
    int GetValue() const { return mValue; }
    UTF16String GetValueString() const { return GetItemText(mValue); }

    void DisableItem(int index, bool disabled);
    bool IsItemDisabled(int index) const { return HasItem(index) && mItems[index].mDisabled; }

    void SetItemCheckStyle(ItemCheckStyle style) { mCheckStyle = style; }
    void CheckItem(int index, bool checked);
    void UncheckAllItems();

    /// Whether choosing the chosen item again notifies; it doesn't by default.
    void SetAlwaysNotify(bool always) { mAlwaysNotify = always; }

    SizeF UI_GetRecommendedSize() const override;
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void UpdateWidget(QWidget& widget) override;

    void OpenMenu();

private:
    struct Item
    {
        UTF16String mText;
        bool mDisabled = false;
        bool mChecked = false;
    };

    bool HasItem(int index) const { return index >= 0 && index < Size(); }
    void Choose(int index, const UTF16String& text);

    std::vector<Item> mItems;
    int mValue = kNoItem;
    ItemCheckStyle mCheckStyle = ItemCheckStyle::ChosenItem;
    bool mAlwaysNotify = false;
};

/// A popup that shows a picture in place of its value. Assistive tools know it by its tool tip.
class UI_PicturePopup : public UI_Popup
{
public:
    /// It is asked at each paint, without a base name: invalidate the popup when its answer changes.
    void SetImageSupplyFunction(utility::ImageSupplyFunction supply);
    pintrix::Image GetImage() const;

    /// A line along the right edge; drawn by default.
    void SetDrawDivider(bool draw);

private:
    QWidget* NewWidget(QWidget* parent) override;

    utility::ImageSupplyFunction mSupplyImage;
    bool mDrawDivider = true;
};

} // namespace vyrui::controls
