#include "shell/bars/MediaBrowserSearchView.h"

#include <vyrui/controls/ListBox.h>

namespace vyrmediabrowser {

using namespace vyrui::controls;

MediaBrowserSearchView::MediaBrowserSearchView()
    : mSearchBox(vyrcore::utility::MakeRef<UI_SearchBox>())
{
    ChildPushBack(mSearchBox);
    mSearchBox->NotifyWhenChangedInteractively([this] { OnSearchTextChanged(); });
    mSearchBox->NotifyWhenChanged([this] { OnSearchTextChanged(); });
    mSearchBox->GetPopup()->NotifyWhenChangedInteractively(
        [this](const UI_InteractiveControlChangedMessage& message) { OnHistoryPopupChanged(message); });
    mSearchBox->SetSearchHistory(boost::make_shared<SearchHistory>());
    mSearchBox->UI_Show(true);
}

void MediaBrowserSearchView::SetText(UTF16String text)
{
    mSearchBox->SetValue(std::move(text));
    OnSearchTextChanged();
}

void MediaBrowserSearchView::ClearText(bool applyFilter)
{
    mSearchBox->SetValue({});
    BroadcastSearchText(applyFilter);
}

void MediaBrowserSearchView::FocusSearchBox()
{
    mSearchBox->UI_GainKeyboardFocus(vyrui::ui::FocusReason::Program);
}

void MediaBrowserSearchView::UI_SizeChanged(const vyrui::RectF& localRect)
{
    mSearchBox->UI_SetLocalRectF(localRect);
}

void MediaBrowserSearchView::OnSearchTextChanged()
{
    if (mSearchBox->GetValue() != mLastText)
        BroadcastSearchText(/*applyFilter=*/true);
}

void MediaBrowserSearchView::OnHistoryPopupChanged(const UI_InteractiveControlChangedMessage& message)
{
    if (message.GetChangeMessage() != InteractiveChange::Finished)
        return;
    const auto* popup = mSearchBox->GetPopup();
    if (const auto* item = popup->GetPopupList()->GetItem(popup->GetValue()))
        mSearchBox->SetValue(item->GetItemLabel()->GetValue());
}

void MediaBrowserSearchView::BroadcastSearchText(bool applyFilter)
{
    mLastText = mSearchBox->GetValue();
    KRB::StationUtils::BroadcastMessage(mStation, MediaBrowserSearchBoxChanged(mLastText, applyFilter));
}

} // namespace vyrmediabrowser
