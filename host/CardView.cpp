/*
 * Draws a card's name and a summary of its media. `SetPath` starts a reading on a worker,
 * `Summarize` turns the files into captions and values there, and the result goes back to the main
 * thread, which stores it and asks for a new drawing. Until then `UI_Draw` shows the name without
 * any rows.
 */
#include "CardView.h"

#include "MediaFiles.h"

#include <KRB/Paths.h>
#include <QRW/FileTypes.h>
#include <vyrcore/Executor.h>
#include <vyrcore/Localizer.h>
#include <vyrui/Theme.h>

namespace host {
namespace {

using namespace vyrui;
using namespace vyrcore::threads;
using pintrix::TextAlignment;
using ui::ColorID;
using vyrcore::ToDecimalString;
using vyrcore::ZString;

constexpr float kWidth = 180;
constexpr float kMargin = 12;
constexpr float kLineHeight = 22;

// Two videos with one companion each give 2 videos, 0 photos, 0 sounds and 2 companions. The size
// leaves companions out, and a file of any other kind would add to the size but to no count shown.
CardView::Summary Summarize(const std::vector<MediaFile>& files)
{
    std::map<QRW::MediaKind, std::int64_t> counts;
    std::int64_t companions = 0;
    std::uint64_t bytes = 0;
    for (const MediaFile& file : files) {
        ++counts[QRW::GetMediaKindOfName(file.mPath)];
        companions += std::ssize(file.mCompanions);
        bytes += file.mStatus.mSize;
    }
    return {{ZString("$$$/Host/Card/Videos=Videos"), ToDecimalString(counts[QRW::MediaKind::Video])},
            {ZString("$$$/Host/Card/Photos=Photos"), ToDecimalString(counts[QRW::MediaKind::Still])},
            {ZString("$$$/Host/Card/Sounds=Sounds"), ToDecimalString(counts[QRW::MediaKind::Audio])},
            {ZString("$$$/Host/Card/Companions=Companion files"), ToDecimalString(companions)},
            {ZString("$$$/Host/Card/Size=Media size"), KRB::DiskUtils::MakeDiskSpaceString(bytes)}};
}

} // namespace

float CardView::GetPreferredWidth() const
{
    return kWidth;
}

void CardView::SetPath(const UTF16String& path, const PVD::TypeErasedValue&)
{
    mName = KRB::PathUtils::GetFullFilePart(path);
    // Replacing the summary releases the one strong reference to the old one, which tells an
    // earlier reading that it is no longer wanted.
    mSummary = std::make_shared<Summary>();
    UI_Invalidate();

    CreateIOBoundExecutor()->CallAsynchronously([path, wanted = std::weak_ptr(mSummary), weak = ui::WeakNodePtr(this)] {
        // The capture's initializer runs here on the worker, so the main thread receives a
        // finished summary.
        AsyncCallFromMainThread(
            [wanted, weak, summary = Summarize(FindMediaFiles(path, [&] { return wanted.expired(); }))] {
                // Between the reading and this call the view may have gone or moved on to another
                // path.
                if (CardView* view = weak.Get(); view && !wanted.expired()) {
                    *view->mSummary = summary;
                    view->UI_Invalidate();
                }
            });
    });
}

void CardView::UI_Draw(pintrix::Pintrix* context)
{
    const RectF local = UI_GetLocalRectF();
    context->GetSurface()->FillRect(ui::GetColor(ColorID::ContentBackground), local);
    ui::DrawOutline(context, local, ui::GetColor(ColorID::Divider), /*cornerRadius=*/0, /*width=*/1);

    const pintrix::Font font = ui::NewThemeFont(*context->GetSupplier());
    float baseline = kLineHeight;
    const auto draw = [&](const UTF16String& text, ColorID color, TextAlignment alignment) {
        const float x = alignment == TextAlignment::Left ? kMargin : local.width - kMargin;
        context->GetSurface()->DrawString(context->GetSupplier()->NewBrush(ui::GetColor(color)), font, text,
                                          {x, baseline}, alignment, pintrix::TextTruncation::End,
                                          local.width - 2 * kMargin);
    };
    draw(mName, ColorID::OverlayText, TextAlignment::Left);
    baseline += kMargin;
    context->GetSurface()->FillRect(ui::GetColor(ColorID::Divider), {0, baseline, local.width, 1});
    for (const auto& [caption, value] : *mSummary) {
        // The name is at 22, the divider at 34 and the first row at 56, with 22 more for each
        // further row.
        baseline += kLineHeight;
        draw(caption, ColorID::SecondaryText, TextAlignment::Left);
        draw(value, ColorID::LabelText, TextAlignment::Right);
    }
}

} // namespace host
