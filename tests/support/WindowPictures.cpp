#include "support/WindowState.h"

#include "Conversions.h"
#include "Widgets.h"

#include <QBackingStore>

#include <algorithm>

namespace vyrui::pintrix {

void PrintTo(const ColorRGBA& color, std::ostream* out)
{
    *out << "rgba(" << +color.red << ", " << +color.green << ", " << +color.blue << ", " << color.alpha << ')';
}

} // namespace vyrui::pintrix

namespace support {
namespace {

using vyrui::pintrix::ColorRGBA;

ColorRGBA ToColor(QRgb pixel)
{
    return {std::uint8_t(qRed(pixel)), std::uint8_t(qGreen(pixel)), std::uint8_t(qBlue(pixel))};
}

/// From the window's backing store, without painting anything anew.
Picture Grab(QWidget& window, const QRectF& globalArea)
{
    const qreal ratio = window.devicePixelRatio();
    const QRectF area(window.mapFromGlobal(globalArea.topLeft()) * ratio, globalArea.size() * ratio);
    // Not through the screen: the offscreen one crops a window to its size in logical pixels.
    const auto& painted = dynamic_cast<const QImage&>(*window.backingStore()->paintDevice());
    const QImage image = painted.copy(area.toRect()).convertToFormat(QImage::Format_RGB32);
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constBits());
    return {image.width(), image.height(), {pixels, pixels + std::ptrdiff_t(image.width()) * image.height()}};
}

} // namespace

Picture::Picture(int width, int height, std::vector<std::uint32_t> argb)
    : mWidth(width)
    , mHeight(height)
    , mPixels(std::move(argb))
{}

ColorRGBA Picture::GetPixel(int x, int y) const
{
    if (x < 0 || x >= mWidth || y < 0 || y >= mHeight)
        throw std::out_of_range("The pixel lies outside the picture.");
    return ToColor(mPixels[std::size_t(y) * mWidth + x]);
}

int Picture::Count(const ColorRGBA& color, int tolerance) const
{
    return int(std::ranges::count_if(mPixels, [&](QRgb pixel) { return IsNear(ToColor(pixel), color, tolerance); }));
}

void Picture::SavePNG(const std::string& path) const
{
    const QImage image(reinterpret_cast<const uchar*>(mPixels.data()), mWidth, mHeight, QImage::Format_RGB32);
    EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG")) << path;
}

bool IsNear(const ColorRGBA& a, const ColorRGBA& b, int tolerance)
{
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)}) <= tolerance;
}

Picture WindowTest::TakePicture(const vyrui::ui::UI_Node& node)
{
    ProcessEvents();
    const QWidget* widget = vyrui::detail::GetWidget(node);
    const vyrui::PointF corner = node.UI_LocalToGlobal({});
    return Grab(widget ? *widget->window() : mState->GetFrontWindow(),
                {corner.x, corner.y, node.UI_GetFrameF().width, node.UI_GetFrameF().height});
}

ColorRGBA WindowTest::PixelAt(Spot spot)
{
    ProcessEvents();
    return Grab(mState->GetFrontWindow(), {vyrui::detail::ToQt(spot.GetGlobalPosition()), QSizeF(1, 1)}).GetPixel(0, 0);
}

} // namespace support
