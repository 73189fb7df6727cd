#pragma once

#include <vyrui/Types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

/// Drawing. A supplier makes fonts, brushes, paths and images, which are cheap values; a surface draws with them.
namespace vyrui::pintrix {

struct ColorRGBA
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    float alpha = 1.0f;

    friend bool operator==(const ColorRGBA&, const ColorRGBA&) = default;
};

inline constexpr ColorRGBA kWhite{255, 255, 255};
inline constexpr ColorRGBA kBlack{0, 0, 0};

struct Brush
{
    ColorRGBA mColor;
};

class FontFace;

class Font
{
public:
    explicit Font(FontFace& face)
        : mFace(&face)
    {}

    float GetSize() const;
    float GetAscent() const;
    float GetDescent() const;
    float GetTextWidth(UTF16View text) const;

    FontFace& GetFace() const { return *mFace; }

private:
    FontFace* mFace;
};

/// An outline to fill or to clip with.
class Path
{
public:
    struct Move
    {
        PointF mTo;
    };
    struct Line
    {
        PointF mTo;
    };
    struct Arc
    {
        PointF mCenter;
        float mRadius;
        float mStartDegrees;
        float mSweepDegrees;
    };
    struct Closure
    {};
    using Element = std::variant<Move, Line, Arc, RectF, Closure>;

    void MoveTo(PointF point) { mElements.emplace_back(Move{point}); }
    void LineTo(PointF point) { mElements.emplace_back(Line{point}); }
    /// 0 degrees points to the right, and angles grow clockwise as seen on the screen.
    void AddArc(PointF center, float radius, float startDegrees, float sweepDegrees)
    {
        mElements.emplace_back(Arc{center, radius, startDegrees, sweepDegrees});
    }
    void AddRect(const RectF& rect) { mElements.emplace_back(rect); }
    void Close() { mElements.emplace_back(Closure{}); }

    const std::vector<Element>& GetElements() const { return mElements; }

private:
    std::vector<Element> mElements;
};

class ImageSource;

/// Pixels, or artwork that is drawn sharply at any scale. An image made by default is empty and draws nothing.
class Image
{
public:
    Image() = default;
    explicit Image(std::shared_ptr<const ImageSource> source)
        : mSource(std::move(source))
    {}

    explicit operator bool() const { return mSource != nullptr; }
    float GetWidth() const;
    float GetHeight() const;

    const ImageSource* GetSource() const { return mSource.get(); }

private:
    std::shared_ptr<const ImageSource> mSource;
};

enum class PixelLayout { PremultipliedBGRA = 7 };

class SupplierInterface
{
public:
    /// Fonts are cached: asking for the same one again costs a lookup.
    Font NewFont(UTF16View name, float size) const;
    Brush NewBrush(const ColorRGBA& color) const { return {color}; }
    Path NewPath() const { return {}; }

    /// An image of a copy of the pixels. `firstRow` is the top row; `rowBytes` may be negative.
    Image NewImage(int width, int height, std::ptrdiff_t rowBytes, PixelLayout layout, const void* firstRow) const;
    /// As `NewImage`, but it may do without a copy: the memory must outlive the image.
    Image WrapImage(int width, int height, std::ptrdiff_t rowBytes, PixelLayout layout, const void* firstRow) const;
    /// An image of the size that the document states; empty when it is not valid SVG.
    Image NewImageFromSVG(std::string_view svg) const;
};

/// A supplier for measuring outside a paint.
std::unique_ptr<SupplierInterface> NewOSSupplier();

/// Row by row. Points are row vectors, so a translation lies in the third row.
using Matrix3x3 = std::array<float, 9>;

inline constexpr Matrix3x3 kIdentityMatrix{1, 0, 0, 0, 1, 0, 0, 0, 1};

/// Where a text lies relative to its origin.
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

/// Where a text that is too wide gives way to an ellipsis.
enum class TextTruncation { None = 0, End = 1, Middle = 2 };

/// Whether the edges of paths are smoothed. They are by default; text always is, and rectangles never are.
enum class AntiAliasing { Off = 0, On = 1 };

class SurfaceInterface
{
public:
    virtual ~SurfaceInterface() = default;

    /// Device pixels to a logical pixel.
    virtual float GetDevicePixelRatio() const = 0;
    /// The bounds of what this paint has to draw.
    virtual RectI GetUpdateRect() const = 0;
    virtual bool IsRectVisible(const RectI& rect) const = 0;

    /// The state is the clip, the transform and the anti-aliasing. Prefer `SavedSurfaceState`.
    virtual void PushState() = 0;
    virtual void PopState() = 0;

    /// Each narrows the clip.
    virtual void ClipToRect(const RectF& rect) = 0;
    virtual void ClipToPath(const Path& path) = 0;
    /// What is drawn from now on goes through `matrix`, then through the transform that was there.
    virtual void Transform(const Matrix3x3& matrix) = 0;
    virtual void SetAntiAliasing(AntiAliasing antiAliasing) = 0;

    /// A rectangle without a positive width and height draws nothing.
    virtual void FillRect(const ColorRGBA& color, const RectF& rect) = 0;
    virtual void FillPath(const Brush& brush, const Path& path) = 0;
    virtual void DrawImage(const Image& image, PointF topLeft, float opacity) = 0;
    /// One line of plain text, with `origin` on its baseline.
    virtual void DrawString(const Brush& brush, const Font& font, UTF16View text, PointF origin,
                            TextAlignment alignment, TextTruncation truncation, float maximumWidth) = 0;
};

/// Puts the surface's state back at the end of the scope.
class SavedSurfaceState
{
public:
    explicit SavedSurfaceState(SurfaceInterface& surface)
        : mSurface(surface)
    {
        mSurface.PushState();
    }
    SavedSurfaceState(const SavedSurfaceState&) = delete;
    SavedSurfaceState& operator=(const SavedSurfaceState&) = delete;
    ~SavedSurfaceState() { mSurface.PopState(); }

private:
    SurfaceInterface& mSurface;
};

/// What a paint is given. It owns neither part; without a supplier there is nothing to draw into.
class Pintrix
{
public:
    Pintrix(const SupplierInterface* supplier, SurfaceInterface* surface)
        : mSupplier(supplier)
        , mSurface(surface)
    {}

    const SupplierInterface* GetSupplier() const { return mSupplier; }
    SurfaceInterface* GetSurface() const { return mSurface; }

private:
    const SupplierInterface* mSupplier;
    SurfaceInterface* mSurface;
};

/// The document fitted and centred in `width` x `height`, as premultiplied BGRA without padding, the top row first;
/// transparent when it is not valid. Any thread, and without an application object as long as it holds no text.
std::vector<std::uint8_t> RasterizeSVG(std::string_view svg, int width, int height);

} // namespace vyrui::pintrix

namespace vyrui::ui {

inline void UI_ClipToRect(pintrix::Pintrix* context, const RectF& rect)
{
    context->GetSurface()->ClipToRect(rect);
}

/// A ring of the given width just inside `rect`, its outer corners rounded to `cornerRadius`.
void DrawOutline(pintrix::Pintrix* context, const RectF& rect, const pintrix::ColorRGBA& color, float cornerRadius,
                 float width);

} // namespace vyrui::ui
