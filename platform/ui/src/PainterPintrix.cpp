/*
 * Carries out pintrix drawing calls with a QPainter. Clips, transforms and saved states go
 * straight to the painter, while whatever leaves pixels asks GetTarget first, so that a subclass
 * can suppress it by returning null. Rectangles and images are fitted to whole device pixels where
 * the transform allows, which keeps edges sharp at fractional ratios. Each instance saves the
 * painter's state when it is made and restores it when it goes, and code that holds only a Pintrix
 * finds the way back through From.
 */
#include "PainterPintrix.h"

#include "Conversions.h"
#include "FontFace.h"
#include "ImageSource.h"

#include <QPainterPath>

#include <cmath>

namespace vyrui::detail {
namespace {

using pintrix::Path;

// A count and not a flag, because one painting may run inside another, and the end of the inner
// one must not end the outer.
int sPaintDepth = 0;

struct PathBuilder
{
    QPainterPath mPath;

    void operator()(const Path::Move& move) { mPath.moveTo(ToQt(move.mTo)); }
    void operator()(const Path::Line& line) { mPath.lineTo(ToQt(line.mTo)); }
    void operator()(const RectF& rect) { mPath.addRect(ToQt(rect)); }
    void operator()(const Path::Closure&) { mPath.closeSubpath(); }
    void operator()(const Path::Arc& arc)
    {
        // Qt takes an arc by the square around its circle: centre (10, 10) and radius 5 give the
        // square from (5, 5) to (15, 15).
        const QPointF reach(arc.mRadius, arc.mRadius);
        const QRectF circle(ToQt(arc.mCenter) - reach, ToQt(arc.mCenter) + reach);
        // Qt's angles grow counter-clockwise.
        if (mPath.elementCount() == 0)
            mPath.arcMoveTo(circle, -arc.mStartDegrees);
        // In a path that has elements already, Qt first draws a line from the current point to the
        // start of the arc. A start of 0 and a sweep of 90 run clockwise from three o'clock to
        // six.
        mPath.arcTo(circle, -arc.mStartDegrees, -arc.mSweepDegrees);
    }
};

/// Each edge goes to the nearest pixel of the device, so that a fill covers whole pixels there and blends with none
/// that a neighbour shares: at a ratio such as 1.5 a logical edge may lie half way across a pixel of the device.
QRectF SnapToDevicePixels(const QPainter& painter, const QRect& rect)
{
    const QTransform toDevice = painter.deviceTransform();
    // Under rotation or shear the edges no longer run along the pixels, so there is nothing to
    // snap to.
    if (toDevice.type() > QTransform::TxScale)
        return rect;
    const QRectF onDevice = toDevice.mapRect(QRectF(rect));
    // Edges are rounded, not the size, so two rectangles that share an edge still meet without gap
    // or overlap. At a ratio of 1.5, the logical span from 1 to 3 is 1.5 to 4.5 on the device,
    // becomes 2 to 5, and returns as about 1.33 to 3.33.
    const QPointF topLeft(std::round(onDevice.left()), std::round(onDevice.top()));
    const QPointF bottomRight(std::round(onDevice.right()), std::round(onDevice.bottom()));
    return toDevice.inverted().mapRect(QRectF(topLeft, bottomRight));
}

QPainterPath ToQPainterPath(const Path& path)
{
    PathBuilder builder;
    for (const auto& element : path.GetElements())
        std::visit(builder, element);
    return builder.mPath;
}

} // namespace

PainterPintrix::PainterPintrix(QPainter& painter, const QRect& updateRect)
    : Pintrix(&pintrix::kSupplier, this)
    , mPainter(painter)
    , mUpdateRect(updateRect)
{
    ++sPaintDepth;
    mPainter.save();
    mPainter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
}

PainterPintrix::~PainterPintrix()
{
    mPainter.restore();
    --sPaintDepth;
}

bool PainterPintrix::IsAnyPainting()
{
    return sPaintDepth > 0;
}

PainterPintrix* PainterPintrix::From(pintrix::Pintrix* context)
{
    // Null for a missing context and for a surface of another kind; callers then skip what only a
    // QPainter can do.
    return context ? dynamic_cast<PainterPintrix*>(context->GetSurface()) : nullptr;
}

QPainter* PainterPintrix::GetPainter(pintrix::Pintrix* context)
{
    PainterPintrix* self = From(context);
    // Asking GetTarget and not returning mPainter keeps code that paints directly subject to the
    // same suppression as the calls below.
    return self ? self->GetTarget() : nullptr;
}

float PainterPintrix::GetDevicePixelRatio() const
{
    return static_cast<float>(mPainter.device()->devicePixelRatio());
}

RectI PainterPintrix::GetUpdateRect() const
{
    return {mUpdateRect.x(), mUpdateRect.y(), mUpdateRect.width(), mUpdateRect.height()};
}

bool PainterPintrix::IsRectVisible(const RectI& rect) const
{
    return !rect.IsEmpty() && mUpdateRect.intersects({rect.x, rect.y, rect.width, rect.height});
}

void PainterPintrix::PushState()
{
    // Applied even while GetTarget returns null, as clips and transforms are: drawing that is let
    // through later depends on the state built up before it. Pushes and pops must balance, or the
    // destructor restores the wrong state.
    mPainter.save();
}

void PainterPintrix::PopState()
{
    mPainter.restore();
}

// An empty rectangle clips away everything until the state is popped; it does not lift the clip.
void PainterPintrix::ClipToRect(const RectF& rect)
{
    // Whole pixels of the device keep Qt on its fast path.
    mPainter.setClipRect(rect.IsEmpty() ? QRectF() : SnapToDevicePixels(mPainter, ToPixels(rect)), Qt::IntersectClip);
}

void PainterPintrix::ClipToPath(const Path& path)
{
    const auto& elements = path.GetElements();
    // A path that is a single rectangle gets the snapped clip; other shapes are clipped where they
    // lie.
    if (const auto* rect = elements.size() == 1 ? std::get_if<RectF>(&elements.front()) : nullptr)
        ClipToRect(*rect);
    else
        mPainter.setClipPath(ToQPainterPath(path), Qt::IntersectClip);
}

void PainterPintrix::Transform(const pintrix::Matrix3x3& matrix)
{
    const auto [m11, m12, m13, m21, m22, m23, m31, m32, m33] = matrix;
    // Combined with the current transform, so nested calls build on each other until PopState.
    mPainter.setTransform({m11, m12, m13, m21, m22, m23, m31, m32, m33}, /*combine=*/true);
}

void PainterPintrix::SetAntiAliasing(pintrix::AntiAliasing antiAliasing)
{
    mPainter.setRenderHint(QPainter::Antialiasing, antiAliasing == pintrix::AntiAliasing::On);
}

void PainterPintrix::FillRect(const pintrix::ColorRGBA& color, const RectF& rect)
{
    if (rect.IsEmpty())
        return;
    if (QPainter* painter = GetTarget())
        painter->fillRect(SnapToDevicePixels(*painter, ToPixels(rect)), ToQColor(color));
}

void PainterPintrix::FillPath(const pintrix::Brush& brush, const Path& path)
{
    if (QPainter* painter = GetTarget())
        painter->fillPath(ToQPainterPath(path), ToQColor(brush.mColor));
}

void PainterPintrix::DrawImage(const pintrix::Image& image, PointF topLeft, float opacity)
{
    QPainter* painter = image ? GetTarget() : nullptr;
    if (!painter)
        return;
    const QImage pixels = image.GetSource()->GetPixels(painter->device()->devicePixelRatio());

    painter->save();
    // Multiplied, so an opacity of 0.5 inside another of 0.5 gives 0.25.
    painter->setOpacity(painter->opacity() * opacity);
    painter->translate(ToQt(topLeft));
    // From here one unit is one pixel of the image: 200 pixels at a ratio of 2 cover 100 logical
    // units.
    painter->scale(1 / pixels.devicePixelRatio(), 1 / pixels.devicePixelRatio());

    // An image that is within a pixel of its size on the device is copied to whole pixels, and so stays sharp.
    const QTransform toDevice = painter->deviceTransform();
    const QRectF area = toDevice.mapRect(QRectF(pixels.rect()));
    // Turned and mirrored images are left to the ordinary scaling. An image 31 pixels wide whose
    // area on the device is 31.4 wide passes, while an area of 33 is scaled.
    if (toDevice.type() <= QTransform::TxScale && toDevice.m11() > 0 && toDevice.m22() > 0 &&
        std::abs(area.width() - pixels.width()) < 1 && std::abs(area.height() - pixels.height()) < 1) {
        const QPoint corner = area.topLeft().toPoint();
        // The inverse cancels the whole device transform and leaves only the shift to the rounded
        // corner, so each image pixel lands on one device pixel. An area at (10.4, 20.6) starts at
        // (10, 21).
        painter->setTransform(QTransform::fromTranslate(corner.x(), corner.y()) * toDevice.inverted(), true);
    }
    painter->drawImage(QRectF(pixels.rect()), pixels);
    painter->restore();
}

void PainterPintrix::DrawString(const pintrix::Brush& brush, const pintrix::Font& font, UTF16View text, PointF origin,
                                pintrix::TextAlignment alignment, pintrix::TextTruncation truncation,
                                float maximumWidth)
{
    QPainter* painter = text.empty() ? nullptr : GetTarget();
    if (!painter)
        return;

    const auto& line = font.GetFace().GetLine(text, truncation, maximumWidth);
    QPointF start = ToQt(origin);
    if (alignment == pintrix::TextAlignment::Center)
        start.rx() -= line.mWidth / 2;
    else if (alignment == pintrix::TextAlignment::Right)
        start.rx() -= line.mWidth;

    painter->setPen(ToQColor(brush.mColor));
    for (const QGlyphRun& run : line.mRuns)
        painter->drawGlyphRun(start, run);
}

} // namespace vyrui::detail

namespace vyrui::ui {

void DrawOutline(pintrix::Pintrix* context, const RectF& rect, const pintrix::ColorRGBA& color, float cornerRadius,
                 float width)
{
    QPainter* painter = rect.IsEmpty() ? nullptr : detail::PainterPintrix::GetPainter(context);
    if (!painter)
        return;

    // The inner rectangle is a hole, since paths are filled by the odd-even rule.
    const QRectF outer = detail::ToQt(rect);
    // The outline grows inwards, so it stays within `rect`. A 10 by 10 rectangle with width 2
    // leaves a hole of 6 by 6; with width 5 nothing is left of the hole, and the shape is filled
    // whole.
    const QRectF inner = outer.adjusted(width, width, -width, -width);
    QPainterPath ring;
    ring.addRoundedRect(outer, cornerRadius, cornerRadius);
    if (inner.isValid())
        ring.addRoundedRect(inner, cornerRadius - width, cornerRadius - width);
    painter->fillPath(ring, detail::ToQColor(color));
}

} // namespace vyrui::ui
