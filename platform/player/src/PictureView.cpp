/*
 * Paints a player's picture fitted into the node and passes the space bar on to its delegate.
 * Painting is also how the picture's size in device pixels is found: UI_Draw reports a change to
 * the delegate, which can then supply a picture through SetPicture, and that causes another paint.
 */
#include "PictureView.h"

#include <cmath>

namespace vyrmediaui {

using namespace vyrui;
using namespace vyrui::ui;

PictureView::PictureView(std::optional<QRW::VideoStreamInfo> video, const KRB::ParamRect& visiblePart, bool hasPlayKey)
    : mVideo(video)
    , mVisiblePart(visiblePart)
    , mHasPlayKey(hasPlayKey)
{
    // A view without the play key doesn't ask for the focus either.
    SetWantsKeyboardFocus(hasPlayKey);
}

void PictureView::SetPicture(TXV::VideoFrameRef picture)
{
    mPicture = std::move(picture);
    UI_Invalidate();
}

void PictureView::UI_Draw(pintrix::Pintrix* context)
{
    if (!mVideo)
        return;
    pintrix::SurfaceInterface& surface = *context->GetSurface();
    const RectF local = UI_GetLocalRectF();
    const auto toDevice = [&](float length) {
        return static_cast<int>(std::lround(length * surface.GetDevicePixelRatio()));
    };
    const KRB::ParamRect deviceRect = TXV::AdaptVideoRectToPAR(mVideo->mPixelAspect, KRB::RectOf(mVideo->mSize),
                                                               {0, 0, toDevice(local.width), toDevice(local.height)});
    const KRB::ParamDimension size = KRB::SizeOf(deviceRect);
    // Has to come before the test for a picture, since the first picture is requested only once
    // this size is known. The exchange limits the report to real changes, not every paint.
    if (std::exchange(mPictureSize, size) != size && mDelegate)
        mDelegate->OnPictureSizeChanged(size);
    if (!mPicture)
        return;

    const pintrix::SavedSurfaceState saved(surface);
    // The clip is in the view's own coordinates and is set before the fill, so the black
    // background is cut off too.
    if (!mVisiblePart.IsEmpty()) {
        surface.ClipToRect({static_cast<float>(mVisiblePart.left), static_cast<float>(mVisiblePart.top),
                            static_cast<float>(mVisiblePart.Width()), static_cast<float>(mVisiblePart.Height())});
    }
    surface.FillRect(pintrix::kBlack, local);
    DrawPicture(*context, deviceRect);
}

void PictureView::DrawPicture(pintrix::Pintrix& context, const KRB::ParamRect& deviceRect) const
{
    const KRB::ParamRect bounds = mPicture->GetBounds();
    const auto pixels = mPicture.Require<TXV::IPixelAddress>()->GetPixelAddress();
    const std::ptrdiff_t rowBytes = mPicture.Require<TXV::IRowLayout>()->GetRowBytes();
    // The rows are stored bottom up, so the image starts at the last one and steps backwards. With
    // 3 rows of 100 bytes it starts at byte 200, then reads 100 and 0.
    const pintrix::Image image = context.GetSupplier()->WrapImage(bounds.Width(), bounds.Height(), -rowBytes,
                                                                  pintrix::PixelLayout::PremultipliedBGRA,
                                                                  &pixels[(bounds.Height() - 1) * rowBytes]);

    // Pixel for pixel, but for the moment after a resize, when the picture of the old size is stretched.
    pintrix::SurfaceInterface& surface = *context.GetSurface();
    const auto toLogical = [&](int length) { return static_cast<float>(length) / surface.GetDevicePixelRatio(); };
    // At a pixel ratio of 2, a target 800 device pixels wide is 400 logical units, so an 800-pixel
    // image is scaled by 0.5 and each of its pixels fills one of the device. If the target grows
    // to 1000, the old image is scaled by 0.625.
    const float scaleX = toLogical(deviceRect.Width()) / image.GetWidth();
    const float scaleY = toLogical(deviceRect.Height()) / image.GetHeight();
    surface.Transform({scaleX, 0, 0, 0, scaleY, 0, toLogical(deviceRect.left), toLogical(deviceRect.top), 1});
    surface.DrawImage(image, {}, 1);
}

bool PictureView::UI_DoKeyboardEvent(UI_Node*, const KeyboardEvent& event)
{
    if (!mHasPlayKey || !mDelegate || !event.CompareShortcut(KeyboardCode::Space))
        return false;
    // Repeats and key releases are consumed without effect, so holding the space bar toggles once.
    if (event.GetType() == KeyboardEventType::KeyDown && !event.IsRepeat())
        mDelegate->OnPlayKey();
    return true;
}

} // namespace vyrmediaui
