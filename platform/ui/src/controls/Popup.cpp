/*
 * Shows the chosen one of several items, as text or as a picture, on a hand-painted tool button
 * that opens a menu. A click or the Down key leads to OpenMenu, which turns the items into menu
 * entries; the later choice passes through Choose, which checks it, stores it and notifies. mValue
 * is an index into mItems or kNoItem. The picture variant changes the painting and shares the
 * menu.
 */
#include <vyrui/controls/Popup.h>

#include "controls/ControlPainting.h"
#include "controls/DropDown.h"

#include <QToolButton>

#include <algorithm>

namespace vyrui::controls {
namespace {

using namespace detail;

constexpr float kPopupHeight = 22;
constexpr int kTextMargin = 7;
constexpr int kChevronAreaWidth = 20;
constexpr qreal kDividerInset = 3;

} // namespace

UI_Popup::UI_Popup()
{
    SetWantsKeyboardFocus(true);
}

void UI_Popup::AddItem(UTF16String text)
{
    mItems.push_back({std::move(text)});
}

void UI_Popup::DeleteAllItems()
{
    // The chosen index would otherwise point into a list that no longer exists.
    mItems.clear();
    mValue = kNoItem;
    StateChanged();
}

UTF16String UI_Popup::GetItemText(int index) const
{
    return HasItem(index) ? mItems[index].mText : UTF16String();
}

// Compares the whole text and returns the first match, so of two equal items the second can't be
// found this way.
int UI_Popup::FindItem(UTF16View text) const
{
    const auto found = std::ranges::find(mItems, text, &Item::mText);
    return found == mItems.end() ? kNoItem : static_cast<int>(found - mItems.begin());
}

// An index out of range leaves the old choice, so this can't clear it. The change handler isn't
// called; Choose does that for the user's choices.
void UI_Popup::SetValue(int index)
{
    if (!HasItem(index))
        return;
    mValue = index;
    StateChanged();
}

// No StateChanged is needed here or for the checks, as these flags are read only when a menu opens
// or a choice arrives.
void UI_Popup::DisableItem(int index, bool disabled)
{
    if (HasItem(index))
        mItems[index].mDisabled = disabled;
}

void UI_Popup::CheckItem(int index, bool checked)
{
    if (HasItem(index))
        mItems[index].mChecked = checked;
}

void UI_Popup::UncheckAllItems()
{
    for (Item& item : mItems)
        item.mChecked = false;
}

SizeF UI_Popup::UI_GetRecommendedSize() const
{
    float widest = 0;
    for (const Item& item : mItems)
        widest = std::max(widest, MeasureText(*this, item.mText).width);
    // The same margins frame the label when painting. With a widest item of 80 this gives 107 x
    // 22, and without items 27 x 22.
    return {kTextMargin + widest + kChevronAreaWidth, kPopupHeight};
}

bool UI_Popup::UI_DoKeyboardEvent(ui::UI_Node*, const ui::KeyboardEvent& event)
{
    if (!IsDropDownKey(event) || !GetWidget())
        return false;
    OpenMenu();
    return true;
}

QWidget* UI_Popup::NewWidget(QWidget* parent)
{
    auto* button = new Painted<QToolButton>(parent, *this, [this](QPainter& painter, const QToolButton& widget) {
        const ControlLook look = GetLook(*this, widget);
        const QRect rect = widget.rect();
        DrawButtonFace(painter, rect, look, Face::Always);
        DrawLabel(painter, rect.adjusted(kTextMargin, 0, -kChevronAreaWidth, 0), GetValueString(),
                  pintrix::TextAlignment::Left, look);
        // The arrow takes the rightmost strip: in a button 100 wide it spans 80 to 100, and the
        // label 7 to 80.
        DrawPrimitive(painter, QStyle::PE_IndicatorArrowDown, rect.adjusted(rect.width() - kChevronAreaWidth, 0, 0, 0),
                      look);
    });
    Connect(button, &QToolButton::clicked, this, [this] { OpenMenu(); });
    return button;
}

void UI_Popup::UpdateWidget(QWidget& widget)
{
    // The painting doesn't use this text; it draws GetValueString itself.
    static_cast<QToolButton&>(widget).setText(ToMenuText(GetValueString()));
}

void UI_Popup::OpenMenu()
{
    const bool checksChosen = mCheckStyle == ItemCheckStyle::ChosenItem;
    // The chosen item is set in bold only when no item carries a check of its own. With
    // ItemCheckStyle::ChosenItem it gets a check instead.
    const bool boldsChosen = !checksChosen && std::ranges::none_of(mItems, &Item::mChecked);

    std::vector<DropDownEntry> entries;
    for (int index = 0; index < Size(); ++index) {
        const Item& item = mItems[index];
        const bool isChosen = index == mValue;
        entries.push_back({.mText = item.mText,
                           .mEnabled = !item.mDisabled,
                           .mChecked = item.mChecked || (isChosen && checksChosen),
                           .mBold = isChosen && boldsChosen});
    }
    // The entries are copied into the handler, so that Choose can compare the text shown at
    // opening with the present one.
    ShowDropDown(*this, static_cast<QToolButton&>(*GetWidget()), entries,
                 [this, entries](int index) { Choose(index, entries[index].mText); });
}

// The index alone doesn't prove that the item is the same. If entry 2 read "Red" and item 2 is now
// "Blue", or is gone, the choice is dropped. Choosing the current item again is silent unless
// mAlwaysNotify is set.
void UI_Popup::Choose(int index, const UTF16String& text)
{
    // The popup may have changed while its menu was open.
    if (GetItemText(index) != text || IsItemDisabled(index) || UI_IsDisabled())
        return;
    if (index == mValue && !mAlwaysNotify)
        return;
    SetValue(index);
    NotifyChanged();
}

void UI_PicturePopup::SetImageSupplyFunction(utility::ImageSupplyFunction supply)
{
    mSupplyImage = std::move(supply);
    StateChanged();
}

// Asks the supplier at every paint, so a changed picture shows at the next repaint. Without a
// supplier the message's initial image is returned.
pintrix::Image UI_PicturePopup::GetImage() const
{
    utility::PictureSupplyMessage message;
    if (mSupplyImage)
        mSupplyImage(message);
    return message.mImage;
}

void UI_PicturePopup::SetDrawDivider(bool draw)
{
    mDrawDivider = draw;
    StateChanged();
}

QWidget* UI_PicturePopup::NewWidget(QWidget* parent)
{
    auto* button = new Painted<QToolButton>(parent, *this, [this](QPainter& painter, const QToolButton& widget) {
        const ControlLook look = GetLook(*this, widget);
        const QRectF rect = widget.rect();
        DrawButtonFace(painter, widget.rect(), look, Face::WhenActive);
        DrawPicture(painter, rect, GetImage(), look);
        if (mDrawDivider) {
            // A line one unit wide at the right edge: in a button of 40 x 22 it is at x 39, from y
            // 3 to 19.
            painter.fillRect(QRectF(rect.right() - 1, kDividerInset, 1, rect.height() - 2 * kDividerInset),
                             ToQColor(ui::ColorID::Divider));
        }
    });
    Connect(button, &QToolButton::clicked, this, [this] { OpenMenu(); });
    return button;
}

} // namespace vyrui::controls
