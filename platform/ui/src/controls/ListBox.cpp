/*
 * Keeps a list of items that own their label, height, checkbox and selection, and mirrors them in
 * a QListWidget. Changes made by the program go to the items first and reach the rows through
 * UpdateWidget. Selections and checkbox clicks by the user come back through Qt's signals, are
 * stored in the items and are then reported. Items point back to their list, so a change to an
 * item updates the whole widget.
 */
#include <vyrui/controls/ListBox.h>

#include "Conversions.h"
#include "Widgets.h"

#include <vyrcore/Error.h>

#include <QListWidget>

namespace vyrui::controls {

using namespace detail;

UI_ListBoxItem::UI_ListBoxItem(ItemCheckbox checkbox)
    : mLabel(vyrcore::utility::MakeRef<UI_StaticText>())
    , mCheckbox(checkbox)
{}

void UI_ListBoxItem::Init(UTF16String label)
{
    mLabel->SetValue(std::move(label));
    StateChanged();
}

void UI_ListBoxItem::SetCheckboxState(CheckboxState state)
{
    mState = state;
    StateChanged();
}

void UI_ListBoxItem::SetHeight(float height)
{
    mHeight = height;
    StateChanged();
}

// An item outside a list just stores its values; they reach a widget once it is inserted.
void UI_ListBoxItem::StateChanged()
{
    if (mList)
        mList->StateChanged();
}

UI_ListBox::UI_ListBox()
{
    SetWantsKeyboardFocus(true);
}

UI_ListBox::~UI_ListBox()
{
    // Items are reference-counted and may outlive the list, so their plain back pointers must be
    // cleared.
    for (const auto& item : mItems)
        item->mList = nullptr;
}

UI_ListBoxItem* UI_ListBox::GetItem(int index) const
{
    return index >= 0 && index < Size() ? mItems[index].get() : nullptr;
}

void UI_ListBox::InsertItem(int index, UI_ListBoxItemPtr item)
{
    // An item belongs to one list at a time. An index equal to Size() appends.
    VYR_REQUIRE(item && !item->mList && index >= 0 && index <= Size());
    item->mList = this;
    // A selection from an earlier list isn't carried over.
    item->mSelected = false;
    mItems.insert(mItems.begin() + index, std::move(item));
    StateChanged();
}

UI_ListBoxItemPtr UI_ListBox::RemoveItem(int index)
{
    // This reference keeps the item alive after the erase, and the caller receives it. An index
    // out of range gives null and fails the check.
    UI_ListBoxItemPtr item = GetItem(index);
    VYR_REQUIRE(item);
    item->mList = nullptr;
    mItems.erase(mItems.begin() + index);
    StateChanged();
    return item;
}

void UI_ListBox::DeleteAllItems()
{
    for (const auto& item : mItems)
        item->mList = nullptr;
    mItems.clear();
    StateChanged();
}

// Makes this the only selected item and scrolls to it. An index out of range leaves the selection
// alone, and with the signals blocked NotifyChanged isn't called.
void UI_ListBox::SelectItem(int index)
{
    const UI_ListBoxItem* chosen = GetItem(index);
    if (!chosen)
        return;
    for (const auto& item : mItems)
        item->mSelected = item == chosen;

    if (auto* list = static_cast<QListWidget*>(GetWidget())) {
        const QSignalBlocker blocker(list);
        list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        list->scrollToItem(list->item(index));
    }
}

std::vector<int> UI_ListBox::GetSelectedIndices() const
{
    std::vector<int> indices;
    for (int index = 0; index < Size(); ++index) {
        if (mItems[index]->mSelected)
            indices.push_back(index);
    }
    return indices;
}

QWidget* UI_ListBox::NewWidget(QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Connect(list, &QListWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
    // Qt emits itemChanged for a new text or size as well. UpdateWidget runs with signals blocked,
    // so its own rewriting doesn't end up here.
    Connect(list, &QListWidget::itemChanged, this, [this, list](QListWidgetItem* row) {
        OnCheckboxChanged(list->row(row),
                          row->checkState() == Qt::Checked ? CheckboxState::Checked : CheckboxState::Unchecked);
    });
    return list;
}

// The widget's rows are rewritten, not replaced, so that it stays scrolled as it is.
void UI_ListBox::UpdateWidget(QWidget& widget)
{
    auto& list = static_cast<QListWidget&>(widget);
    // Trims from the end: with five rows and three items, rows 4 and 3 go. takeItem gives up
    // ownership, hence the delete.
    while (list.count() > Size())
        delete list.takeItem(list.count() - 1);
    while (list.count() < Size())
        list.addItem(QString());

    for (int index = 0; index < Size(); ++index) {
        const UI_ListBoxItem& item = *mItems[index];
        QListWidgetItem& row = *list.item(index);
        row.setText(ToSingleLine(item.mLabel->GetValue()));
        row.setSizeHint(QSize(0, static_cast<int>(item.mHeight)));
        // Clearing the role removes the box that the row may have had for another item; an
        // unchecked state would still show one.
        if (item.mCheckbox == ItemCheckbox::With)
            row.setCheckState(item.mState == CheckboxState::Checked ? Qt::Checked : Qt::Unchecked);
        else
            row.setData(Qt::CheckStateRole, {});
        if (row.isSelected() != item.mSelected)
            row.setSelected(item.mSelected);
    }
}

void UI_ListBox::OnSelectionChanged()
{
    const auto& list = static_cast<QListWidget&>(*GetWidget());
    // The items still hold the previous selection, so applying the state again restores it, and
    // nothing is reported.
    if (!mSupportNoneSelected && list.selectedItems().isEmpty()) {
        StateChanged();
        return;
    }
    // All flags are copied before the notification, so a handler calling GetSelectedIndices sees
    // the complete selection.
    for (int index = 0; index < Size(); ++index)
        mItems[index]->mSelected = list.item(index)->isSelected();
    NotifyChanged();
}

void UI_ListBox::OnCheckboxChanged(int index, CheckboxState state)
{
    // The reference and the copied handler stay valid even if the handler removes the item or
    // replaces itself.
    const UI_ListBoxItemPtr item = GetItem(index);
    item->mState = state;
    if (const auto handler = item->mOnCheckboxChanged)
        handler();
}

} // namespace vyrui::controls
