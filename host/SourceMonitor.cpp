/*
 * Plays one project item in a child player and draws a caption strip with its name and times
 * below. Open stores the item before it activates the player, whose creation callback reads it
 * from there. Whether a player owner exists then decides what UI_Draw paints and what TogglePlay
 * answers.
 */
#include "SourceMonitor.h"

#include "Texts.h"

#include <vyrui/Theme.h>

namespace host {
namespace {

using namespace vyrui;
using pintrix::TextAlignment;
using ui::ColorID;

// The caption takes the bottom 26 units: in a view 200 high the player ends at 174 and the
// caption's baseline lies at 191.
constexpr float kCaptionHeight = 26;
constexpr float kCaptionBaseline = 17;
constexpr float kMargin = 8;

bool HasPicture(const HSK::ProjectItemRef& item)
{
    const auto media = HSK::MasterClipUtils::GetMedia(HSK::ProjectItemUtils::GetMasterClip(item));
    return media && media->HasMediaType(HSK::kMediaType_Video);
}

} // namespace

SourceMonitor::SourceMonitor()
    : mPlayer(vyrcore::utility::MakeRef<vyrmediaui::PlayerThumbnailView>())
{
    // The callback reads mItem when it is called, so it gets the item that is open then, not the
    // null one of construction time.
    mPlayer->Create([this](UI_SubView* parent) {
        // The player gives the picture its size.
        return vyrmediaui::CreatePlayerOwner(parent, mItem, /*hoverOnly=*/false, {}, {});
    });
    ChildPushBack(mPlayer);
}

void SourceMonitor::Open(HSK::ProjectItemRef item)
{
    // The old player is switched off before its item is replaced, and the new item is in place
    // before the player is switched on again.
    mPlayer->Activate(false);
    mItem = std::move(item);
    mPlayer->UI_Show(true);
    mPlayer->Activate(true);
    // This view draws the times itself, so it has to repaint when the new owner changes.
    if (auto* owner = mPlayer->GetPlayerOwner())
        owner->RepaintOnChange(*this);
    UI_Invalidate();
}

bool SourceMonitor::TogglePlay()
{
    auto* owner = mPlayer->GetPlayerOwner();
    if (owner)
        owner->TogglePlay();
    return owner != nullptr;
}

RectF SourceMonitor::GetPlayerRect() const
{
    const RectF local = UI_GetLocalRectF();
    return {0, 0, local.width, local.height - kCaptionHeight};
}

void SourceMonitor::UI_SizeChanged(const RectF&)
{
    mPlayer->UI_SetLocalRectF(GetPlayerRect());
}

void SourceMonitor::UI_Draw(pintrix::Pintrix* context)
{
    const RectF local = UI_GetLocalRectF();
    const RectF player = GetPlayerRect();
    const pintrix::Font font = ui::NewThemeFont(*context->GetSupplier());
    const auto draw = [&](const UTF16String& text, ColorID color, PointF origin, TextAlignment alignment, float width) {
        context->GetSurface()->DrawString(context->GetSupplier()->NewBrush(ui::GetColor(color)), font, text, origin,
                                          alignment, pintrix::TextTruncation::Middle, width);
    };
    const auto drawNote = [&](std::string_view key, float baseline) {
        draw(vyrcore::ZString(key), ColorID::SecondaryText, {local.width / 2, baseline}, TextAlignment::Center,
             local.width - 2 * kMargin);
    };

    context->GetSurface()->FillRect(ui::GetColor(ColorID::ContentBackground), local);
    if (const auto* owner = mPlayer->GetPlayerOwner()) {
        const float stripHeight = vyrmediaui::ThumbnailTransportControlView::GetControlHeight();
        // The black stops above the transport controls, whose strip keeps the content background.
        context->GetSurface()->FillRect(pintrix::kBlack, {0, 0, player.width, player.height - stripHeight});
        if (!HasPicture(mItem))
            drawNote("$$$/Host/Monitor/SoundOnly=Sound only", player.height / 2);

        const UTF16String times = FormatTime(owner->GetCurrentTime(), owner->GetFrameRate()) + u" / " +
                                  FormatTime(owner->GetDuration(), owner->GetFrameRate());
        const float baseline = player.height + kCaptionBaseline;
        draw(times, ColorID::SecondaryText, {local.width - kMargin, baseline}, TextAlignment::Right, local.width);
        // The name gets what the times leave, less both edges and a gap: at width 400 with times
        // 120 wide, 400 - 120 - 24 = 256.
        draw(mItem->GetName(), ColorID::LabelText, {kMargin, baseline}, TextAlignment::Left,
             local.width - font.GetTextWidth(times) - 3 * kMargin);
    } else {
        drawNote("$$$/Host/Monitor/Empty=Double-click a clip to open it here", local.height / 2);
    }
    UI_SubView::UI_Draw(context);
}

} // namespace host
