/*
 * Paints a video frame into a rectangle of a drawing surface, and draws outlines one unit thick. A
 * frame is first resampled into a temporary one sized in device pixels, then wrapped as an image,
 * then drawn, with a transform when the two sizes differ. The matrices treat a point as a row
 * vector, so in a chain of products the leftmost factor acts first.
 */
#include "views/FrameDrawing.h"

#include "views/IntGeometry.h"

#include <PXZ/VideoFrames.h>

#include <cmath>

namespace vyrmediabrowser {
namespace {

using namespace vyrui::pintrix;

constexpr std::size_t kMatrixOrder = 3;

Matrix3x3 Translation(int x, int y)
{
    // The offset sits in the last row, which is where a row vector times the matrix picks it up.
    return {1, 0, 0, 0, 1, 0, static_cast<float>(x), static_cast<float>(y), 1};
}

Matrix3x3 Scale(float x, float y)
{
    return {x, 0, 0, 0, y, 0, 0, 0, 1};
}

/// The transform that lays `from` onto `to`.
Matrix3x3 MapRectOntoRect(const KRB::ParamRect& from, const KRB::ParamRect& to)
{
    const vyrui::RectF source = ToFloatRect(from);
    const vyrui::RectF target = ToFloatRect(to);
    Matrix3x3 matrix = kIdentityMatrix;
    // Moves the source to the origin, scales it there, then moves it to the target; in another
    // order the offsets would be scaled too. From {0, 0, 200, 100} to {10, 20, 110, 70} the scale
    // is 0.5, and the corner (200, 100) goes to (100, 50) and then to (110, 70). The source must
    // not have a width or height of zero, since both are divided by.
    MultiplyMatrix3x3(matrix, Translation(-from.left, -from.top));
    MultiplyMatrix3x3(matrix, Scale(target.width / source.width, target.height / source.height));
    return MultiplyMatrix3x3(matrix, Translation(to.left, to.top));
}

std::uint32_t ToDevicePixels(int length, const SurfaceInterface& surface)
{
    // A length of 100 at a ratio of 1.5 gives 150. The lower bound of 1 keeps a tiny length from
    // rounding to a frame without pixels.
    return static_cast<std::uint32_t>(
        std::max(1L, std::lround(static_cast<float>(length) * surface.GetDevicePixelRatio())));
}

} // namespace

bool BlitFrame(KRB::InterfaceRef<TXV::IVideoFrame> frame, const KRB::ParamRect& source, Pintrix* context,
               const KRB::ParamRect& destination, float opacity)
{
    const auto sourcePixels = frame.Require<TXV::IPixelAddress>();
    const auto sourceRows = frame.Require<TXV::IRowLayout>();
    const SupplierInterface* supplier = context->GetSupplier();
    // Having nothing to draw on or into counts as success. The context itself must not be null, as
    // it has already been used by now.
    if (!supplier || destination.IsEmpty())
        return true;
    SurfaceInterface& surface = *context->GetSurface();

    // One pixel for each of the device's, so that the surface has no scaling to do.
    TXV::VideoFrameRef scaled;
    PXZ::CreateVideoFrame(scaled, TXV::kPixelFormat_BGRA_4444_8u, ToDevicePixels(destination.Width(), surface),
                          ToDevicePixels(destination.Height(), surface), vyrmediatypes::kPixelAspectRatio_Square);
    const KRB::ParamRect bounds = scaled->GetBounds();
    PXZ::VideoFrameManipulators::CopyRect(frame, source, scaled, {0, 0, bounds.Width(), bounds.Height()},
                                          vyrmediatypes::RenderQuality::Best);

    // A frame's rows run from the bottom up.
    const auto pixels = scaled.Require<TXV::IPixelAddress>()->GetPixelAddress();
    const std::ptrdiff_t rowBytes = scaled.Require<TXV::IRowLayout>()->GetRowBytes();
    // The top row is the last in memory, so the image starts there and steps backward. With 100
    // rows of 400 bytes it starts at byte 39600 and each next row lies 400 bytes earlier.
    const Image image = supplier->WrapImage(bounds.Width(), bounds.Height(), -rowBytes, PixelLayout::PremultipliedBGRA,
                                            pixels.get() + (bounds.Height() - 1) * rowBytes);

    const SavedSurfaceState saved(surface);
    vyrui::PointF origin = ToFloatPoint(GetTopLeft(destination));
    // At a device ratio of 1 the sizes agree and the image is drawn at the destination's corner.
    // At a ratio of 2 a destination of 100 by 50 has a frame of 200 by 100, which the transform
    // shrinks and moves into place. The origin must then be zero, or the offset would be applied
    // twice.
    if (bounds.Width() != destination.Width() || bounds.Height() != destination.Height()) {
        surface.Transform(MapRectOntoRect(bounds, destination));
        origin = {};
    }
    surface.DrawImage(image, origin, opacity);
    return true;
}

void FrameRect(Pintrix* context, const KRB::ParamRect& rect, const ColorRGBA& color)
{
    FrameRectF(context, ToFloatRect(rect), color);
}

void FrameRectF(Pintrix* context, const vyrui::RectF& rect, const ColorRGBA& color)
{
    if (!context)
        return;
    SurfaceInterface& surface = *context->GetSurface();
    surface.FillRect(color, {rect.x, rect.y, rect.width, 1});
    // The sides run between the top and bottom strips, so no corner is painted twice, which would
    // show with a translucent color. A 10 by 6 rectangle gets two strips of 10 by 1 and two sides
    // of 1 by 4.
    surface.FillRect(color, {rect.x, rect.y + 1, 1, rect.height - 2});
    surface.FillRect(color, {rect.Right() - 1, rect.y + 1, 1, rect.height - 2});
    surface.FillRect(color, {rect.x, rect.Bottom() - 1, rect.width, 1});
}

Matrix3x3& MultiplyMatrix3x3(Matrix3x3& a, const Matrix3x3& b)
{
    // Summed apart from `a`, whose entries are still being read, and therefore also right when `a`
    // and `b` are the same matrix.
    Matrix3x3 product{};
    for (std::size_t row = 0; row < kMatrixOrder; ++row) {
        for (std::size_t column = 0; column < kMatrixOrder; ++column) {
            for (std::size_t k = 0; k < kMatrixOrder; ++k)
                product[row * kMatrixOrder + column] += a[row * kMatrixOrder + k] * b[k * kMatrixOrder + column];
        }
    }
    return a = product;
}

} // namespace vyrmediabrowser
