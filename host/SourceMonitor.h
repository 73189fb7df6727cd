#pragma once

#include <vyrmediaui/PlayerThumbnailView.h>

namespace host {

/// Plays the clip that was opened last, in the player that the panel's cells use, above its name and its times.
class SourceMonitor final : public vyrui::ui::UI_SubView
{
public:
    SourceMonitor();

    void Open(HSK::ProjectItemRef item);

    /// False when there is nothing to play.
    bool TogglePlay();

    void UI_SizeChanged(const vyrui::RectF& localRect) override;
    void UI_Draw(vyrui::pintrix::Pintrix* context) override;

private:
    vyrui::RectF GetPlayerRect() const;

    boost::intrusive_ptr<vyrmediaui::PlayerThumbnailView> mPlayer;
    HSK::ProjectItemRef mItem;
};

} // namespace host
