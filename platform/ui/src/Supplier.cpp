/*
 * Makes fonts and images with Qt. An Image shares an ImageSource, which gives a size and supplies
 * pixels for a device pixel ratio: fixed pixels stay as they are, while SVG artwork is drawn anew
 * when the ratio changes. Bad sizes and unreadable documents lead to an Image without a source,
 * whose width and height are 0.
 */
#include "FontFace.h"
#include "ImageSource.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <cstring>

namespace vyrui::pintrix {
namespace {

// Blue, green, red and alpha bytes on a little-endian machine.
constexpr auto kPixelFormat = QImage::Format_ARGB32_Premultiplied;
// Must agree with kPixelFormat, since row copies and buffer sizes are worked out from it.
constexpr int kBytesPerPixel = 4;

// Copies the bytes, so artwork can outlive the caller's view.
QByteArray ToByteArray(std::string_view bytes)
{
    return {bytes.data(), static_cast<qsizetype>(bytes.size())};
}

/// Draws the document as large as fits in `area`, centred there.
void RenderSVG(const QByteArray& svg, QImage& image, const QRectF& area)
{
    // An invalid document leaves the image untouched, so callers clear it beforehand. A view box
    // of 100 by 50 in an area of 64 by 64 is drawn 64 by 32, with 16 pixels free above and below.
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return;
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    QPainter painter(&image);
    renderer.render(&painter, area);
}

QImage CopyRows(int width, int height, std::ptrdiff_t rowBytes, const void* firstRow)
{
    QImage image(width, height, kPixelFormat);
    // The image's own height is used because a null image, after a bad size or a failed
    // allocation, reports 0 and nothing is copied. A negative rowBytes steps back through memory:
    // at -16, row 2 starts 32 bytes before firstRow.
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(image.scanLine(y), static_cast<const uchar*>(firstRow) + y * rowBytes,
                    static_cast<std::size_t>(width) * kBytesPerPixel);
    }
    return image;
}

class PixelSource final : public ImageSource
{
public:
    explicit PixelSource(QImage pixels)
        : mPixels(std::move(pixels))
    {}

    QSizeF GetSize() const override { return mPixels.size(); }
    // The ratio makes no difference: one pixel is one unit of size.
    QImage GetPixels(qreal) const override { return mPixels; }

private:
    QImage mPixels;
};

class ArtworkSource final : public ImageSource
{
public:
    ArtworkSource(QByteArray svg, QSize size)
        : mSVG(std::move(svg))
        , mSize(size)
    {}

    QSizeF GetSize() const override { return mSize; }

    QImage GetPixels(qreal devicePixelRatio) const override
    {
        if (mRendered.isNull() || mRendered.devicePixelRatio() != devicePixelRatio) {
            // At a ratio such as 1.5 the size on the device may fall between pixels. The artwork is drawn at exactly
            // the ratio from the top left, rather than fitted into the whole pixels around it, which would blur each
            // of its edges.
            const QSizeF onDevice = QSizeF(mSize) * devicePixelRatio;
            // Rounded up so that the last partial pixel has room: 25 units at 1.5 are 37.5, which
            // needs 38 pixels.
            mRendered = QImage(static_cast<int>(std::ceil(onDevice.width())),
                               static_cast<int>(std::ceil(onDevice.height())), kPixelFormat);
            // A new QImage holds arbitrary bytes, and the artwork need not cover them all.
            mRendered.fill(Qt::transparent);
            RenderSVG(mSVG, mRendered, {{}, onDevice});
            // Set only after drawing, because a painter scales by the image's ratio and would
            // enlarge the area a second time. It also tells the next call which ratio the cached
            // pixels suit.
            mRendered.setDevicePixelRatio(devicePixelRatio);
        }
        return mRendered;
    }

private:
    QByteArray mSVG;
    QSize mSize;
    // Holds the rendering for the last ratio only. GetPixels replaces it although const, so two
    // threads must not call it at once.
    mutable QImage mRendered;
};

Image MakeImage(QImage pixels)
{
    return pixels.isNull() ? Image() : Image(std::make_shared<PixelSource>(std::move(pixels)));
}

} // namespace

float Image::GetWidth() const
{
    return mSource ? static_cast<float>(mSource->GetSize().width()) : 0;
}

float Image::GetHeight() const
{
    return mSource ? static_cast<float>(mSource->GetSize().height()) : 0;
}

Font SupplierInterface::NewFont(UTF16View name, float size) const
{
    return Font(FontFace::Get(name, size));
}

Image SupplierInterface::NewImage(int width, int height, std::ptrdiff_t rowBytes, PixelLayout,
                                  const void* firstRow) const
{
    return MakeImage(CopyRows(width, height, rowBytes, firstRow));
}

Image SupplierInterface::WrapImage(int width, int height, std::ptrdiff_t rowBytes, PixelLayout layout,
                                   const void* firstRow) const
{
    // Qt's rows only run downwards, so these are turned over in a copy.
    if (rowBytes < 0)
        return NewImage(width, height, rowBytes, layout, firstRow);
    // The pixels are not copied here, so the caller's memory must outlive the image and its
    // copies.
    return MakeImage(QImage(static_cast<const uchar*>(firstRow), width, height, rowBytes, kPixelFormat));
}

Image SupplierInterface::NewImageFromSVG(std::string_view svg) const
{
    QByteArray bytes = ToByteArray(svg);
    // Read before the bytes are moved away. An unreadable document has an empty size and gives an
    // empty Image.
    const QSize size = QSvgRenderer(bytes).defaultSize();
    return size.isEmpty() ? Image() : Image(std::make_shared<ArtworkSource>(std::move(bytes), size));
}

std::unique_ptr<SupplierInterface> NewOSSupplier()
{
    return std::make_unique<SupplierInterface>();
}

std::vector<std::uint8_t> RasterizeSVG(std::string_view svg, int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    // Zeroed bytes are transparent pixels, which is also what an unreadable document returns. The
    // cast comes first so that the product is not worked out in int.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * kBytesPerPixel);
    // Wraps the vector's memory, so the drawing lands directly in what is returned.
    QImage image(pixels.data(), width, height, kPixelFormat);
    RenderSVG(ToByteArray(svg), image, image.rect());
    return pixels;
}

} // namespace vyrui::pintrix
