#pragma once

#include <vyrmediabrowser/Types.h>

#include <KRB/Messaging.h>
#include <vyrui/controls/SearchBox.h>

namespace vyrmediabrowser {

/// On the search view's station.
struct MediaBrowserSearchBoxChanged : KRB::MessageImpl<MediaBrowserSearchBoxChanged>
{
    MediaBrowserSearchBoxChanged(UTF16String text, bool applyFilter)
        : mText(std::move(text))
        , mApplyFilter(applyFilter)
    {}

    UTF16String mText;
    bool mApplyFilter; ///< False when other content is on its way anyway.
};

/// Holds the search box, and turns every change of its text into one message.
class MediaBrowserSearchView : public vyrui::ui::UI_SubView
{
public:
    MediaBrowserSearchView();

    ImmutableString GetStationID() const { return mStation; }

    /// Announces the text when it is a new one.
    void SetText(UTF16String text);

    /// Announces the empty text, even when the box was empty.
    void ClearText(bool applyFilter);
    void FocusSearchBox();

    void UI_SizeChanged(const vyrui::RectF& localRect) override;

private:
    void OnSearchTextChanged();
    void OnHistoryPopupChanged(const vyrui::controls::UI_InteractiveControlChangedMessage& message);
    void BroadcastSearchText(bool applyFilter);

    KRB::UniqueStation mStation;
    const boost::intrusive_ptr<vyrui::controls::UI_SearchBox> mSearchBox;
    UTF16String mLastText;
};

} // namespace vyrmediabrowser
