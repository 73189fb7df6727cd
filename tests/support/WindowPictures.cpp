/*
 * Turns what a window has already painted into a `Picture`, and compares, counts and saves its
 * pixels. `TakePicture` and `PixelAt` first let waiting events run and then read the backing store
 * through `Grab`, which keeps the device's pixels and, at a ratio other than 1, also samples one
 * for each logical pixel.
 */
#include "support/WindowState.h"

#include "Conversions.h"
#include "Widgets.h"

#include <QBackingStore>

#include <algorithm>
#include <cmath>

namespace vyrui::pintrix {

// Unary plus makes a channel of 65 print as a number, not as the letter A. GoogleTest finds the
// function by the colour's namespace.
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

Picture ToPicture(const QImage& image)
{
    // A 32-bit image has no padding between its rows, so all of it can be copied as one range.
    const auto* first = reinterpret_cast<const QRgb*>(image.constBits());
    return {image.width(), image.height(), {first, first + std::ptrdiff_t(image.width()) * image.height()}};
}

/// From the window's backing store, without painting anything anew.
Picture Grab(QWidget& window, const QRectF& globalArea)
{
    const qreal ratio = window.devicePixelRatio();
    const QRectF area(window.mapFromGlobal(globalArea.topLeft()), globalArea.size());
    // Not through the screen: the offscreen one crops a window to its size in logical pixels.
    const QImage painted =
        dynamic_cast<const QImage&>(*window.backingStore()->paintDevice()).convertToFormat(QImage::Format_RGB32);
    // Parts of the area outside the window come out as 0, as they do in the samples below.
    Picture devicePixels = ToPicture(painted.copy(QRectF(area.topLeft() * ratio, area.size() * ratio).toRect()));
    if (ratio == 1)
        return devicePixels;

    // The pixel of the device that lies under the centre of a logical one lies wholly inside it at a ratio of 1.5 or 2.
    const QRect logical = area.toRect();
    // At 1.5, positions 0, 1 and 2 read device pixels 0, 2 and 3; at 2, they read 1, 3 and 5.
    const auto toDevice = [ratio](int position) { return int(std::floor((position + 0.5) * ratio)); };
    std::vector<std::uint32_t> samples;
    // An empty area can have a negative size, which would turn into a huge count when made
    // unsigned.
    samples.reserve(std::size_t(std::max(logical.width(), 0)) * std::max(logical.height(), 0));
    for (int y = logical.top(); y <= logical.bottom(); ++y) {
        for (int x = logical.left(); x <= logical.right(); ++x)
            samples.push_back(painted.valid(toDevice(x), toDevice(y)) ? painted.pixel(toDevice(x), toDevice(y)) : 0);
    }
    return {logical.width(), logical.height(), std::move(samples), std::move(devicePixels), ratio};
}

} // namespace

Picture::Picture(int width, int height, std::vector<std::uint32_t> argb)
    : mWidth(width)
    , mHeight(height)
    , mPixels(std::move(argb))
{}

// The device's pixels are shared and constant, so copies of the picture don't duplicate them.
Picture::Picture(int width, int height, std::vector<std::uint32_t> argb, Picture devicePixels, double devicePixelRatio)
    : mWidth(width)
    , mHeight(height)
    , mPixels(std::move(argb))
    , mDevicePixels(std::make_shared<const Picture>(std::move(devicePixels)))
    , mDevicePixelRatio(devicePixelRatio)
{}

ColorRGBA Picture::GetPixel(int x, int y) const
{
    if (x < 0 || x >= mWidth || y < 0 || y >= mHeight)
        throw std::out_of_range("The pixel lies outside the picture.");
    // Rows follow one another: in a picture 10 wide, the pixel at (3, 2) has index 23.
    return ToColor(mPixels[std::size_t(y) * mWidth + x]);
}

int Picture::Count(const ColorRGBA& color, int tolerance) const
{
    // These are logical pixels: an area of 10 by 10 gives at most 100, even at a ratio of 2.
    return int(std::ranges::count_if(mPixels, [&](QRgb pixel) { return IsNear(ToColor(pixel), color, tolerance); }));
}

void Picture::SavePNG(const std::string& path) const
{
    if (mDevicePixels)
        return mDevicePixels->SavePNG(path);
    // The image only borrows `mPixels`, which outlives it here.
    const QImage image(reinterpret_cast<const uchar*>(mPixels.data()), mWidth, mHeight, QImage::Format_RGB32);
    EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG")) << path;
}

bool IsNear(const ColorRGBA& a, const ColorRGBA& b, int tolerance)
{
    // The limit is inclusive and alpha is ignored: (10, 20, 30) and (12, 20, 27) are near at a
    // tolerance of 3, but not at 2.
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)}) <= tolerance;
}

Picture WindowTest::TakePicture(const vyrui::ui::UI_Node& node)
{
    ProcessEvents();
    // A node without a widget is looked for in the front window, be it a menu, a dialog or the
    // test's own.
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
