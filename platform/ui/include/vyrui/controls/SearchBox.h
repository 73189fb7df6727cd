#pragma once

#include <vyrui/controls/ListBox.h>
#include <vyrui/controls/Popup.h>
#include <vyrui/controls/TextEdit.h>

#include <boost/smart_ptr/shared_ptr.hpp>

namespace vyrui::controls {

/// Earlier searches, the newest first.
using SearchHistory = std::vector<UTF16String>;

/// The menu of a search box's history, as the rows of a list. A choice is reported as `Finished`.
/// It is never placed as a node: the box shows it.
class UI_PicturePopupListBox : public UI_InteractiveControlView
{
public:
    UI_PicturePopupListBox();

    /// Never null.
    UI_ListBox* GetPopupList() const { return mList.get(); }
    /// The row that was chosen when the menu was last open, or `kNoItem`.
    int GetValue() const { return mValue; }

private:
    friend class UI_SearchBox;

    void Fill(const SearchHistory& history);
    void Choose(int index);

    boost::intrusive_ptr<UI_ListBox> mList;
    int mValue = kNoItem;
};

/// A text field with a clear button. Return puts the search at the head of the history, which a click on the
/// magnifier or the Down key shows. It is for the popup's interactive handler to put a chosen search into the box;
/// the box then reports a finished change.
class UI_SearchBox : public UI_TextEdit
{
public:
    UI_SearchBox();

    /// Without one, nothing is remembered.
    void SetSearchHistory(boost::shared_ptr<SearchHistory> history) { mHistory = std::move(history); }
    /// Never null.
    UI_PicturePopupListBox* GetPopup() const { return mPopup.get(); }

    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;

private:
    QWidget* NewWidget(QWidget* parent) override;
    void UpdateWidget(QWidget& widget) override;
    void OnReturn() override;
    void OpenHistory();

    boost::shared_ptr<SearchHistory> mHistory;
    boost::intrusive_ptr<UI_PicturePopupListBox> mPopup;
};

} // namespace vyrui::controls
