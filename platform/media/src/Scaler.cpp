/*
 * Wraps swscale for three jobs: decoded picture to bitmap, bitmap to bitmap, and bitmap to a
 * picture for an encoder. Each describes its work as a Conversion, and Prepare rebuilds the
 * swscale context only when that differs from the last one. Run adds the allocation of the target
 * bitmap and serves the two jobs that produce one. The context is state that calls change, so a
 * Scaler must not be used by two threads at once.
 */
#include "Scaler.h"

extern "C" {
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace vyrmedia {
namespace {

using vyrmediatypes::RenderQuality;

// FFmpeg's arrays have room for four planes. Packed BGRA uses the first, and the others stay null.
constexpr int kPlaneCount = 4;

// Untagged video with more lines than any standard-definition format is taken for high definition.
constexpr int kMostStandardDefinitionLines = 576;

int GetFlags(RenderQuality quality)
{
    return quality == RenderQuality::Best ? SWS_BICUBIC | SWS_FULL_CHR_H_INT | SWS_FULL_CHR_H_INP : SWS_BILINEAR;
}

KRB::ParamDimension GetSize(const AVFrame& picture)
{
    return KRB::SizeOf({0, 0, picture.width, picture.height});
}

AVColorSpace GetMatrix(const AVFrame& picture)
{
    if (picture.colorspace != AVCOL_SPC_UNSPECIFIED)
        return picture.colorspace;
    const bool isHighDefinition = picture.height > kMostStandardDefinitionLines;
    // Untagged video of 1080 lines gets BT.709 and of 576 lines BT.601. Full range suggests a
    // JPEG, which uses BT.601 at any size, so a tall one keeps it.
    return isHighDefinition && picture.color_range != AVCOL_RANGE_JPEG ? AVCOL_SPC_BT709 : AVCOL_SPC_BT470BG;
}

} // namespace

void Scaler::FreeContext::operator()(SwsContext* context) const
{
    sws_freeContext(context);
}

Bitmap Scaler::ToBitmap(const AVFrame& picture, KRB::ParamDimension size, RenderQuality quality)
{
    const auto format = static_cast<AVPixelFormat>(picture.format);
    const AVPixFmtDescriptor* layout = av_pix_fmt_desc_get(format);
    if (!layout)
        return {};

    // Alpha is multiplied in before scaling, or the colours of invisible pixels would bleed into the edges.
    const bool hasAlpha = layout->flags & AV_PIX_FMT_FLAG_ALPHA;
    // With alpha, this step only converts, at the picture's own size; the scaling follows once the
    // colours are premultiplied.
    Bitmap bitmap = Run({GetSize(picture), format, hasAlpha ? GetSize(picture) : size, AV_PIX_FMT_BGRA,
                         GetFlags(quality), GetMatrix(picture), picture.color_range == AVCOL_RANGE_JPEG},
                        picture.data, picture.linesize);
    if (!bitmap || !hasAlpha)
        return bitmap;
    bitmap.Premultiply();
    // A Scaler of its own, so that this one keeps its context for the next picture of the same
    // kind. Using this one would replace the set-up twice for each picture.
    return Scaler().Scale(bitmap, KRB::RectOf(bitmap.GetSize()), size, quality);
}

Bitmap Scaler::Scale(const Bitmap& source, const KRB::ParamRect& part, KRB::ParamDimension size, RenderQuality quality)
{
    if (!source)
        return {};
    // Starting at the part's first pixel with the row step of the whole source makes swscale walk
    // just the part, which must lie within the source.
    const std::uint8_t* planes[kPlaneCount] = {source.GetPixel(part.left, part.top)};
    const int rowSteps[kPlaneCount] = {static_cast<int>(source.GetRowStep())};
    if (KRB::SizeOf(part) == size)
        return size == source.GetSize() ? source : Bitmap::CopyOf(size, planes[0], rowSteps[0]);

    Bitmap scaled =
        Run({KRB::SizeOf(part), AV_PIX_FMT_BGRA, size, AV_PIX_FMT_BGRA, GetFlags(quality)}, planes, rowSteps);
    // Bicubic filtering overshoots at sharp edges and can leave a colour above its alpha, which no
    // premultiplied pixel may have.
    scaled.ClampToAlpha();
    return scaled;
}

bool Scaler::FromBitmap(const Bitmap& source, AVFrame& picture)
{
    const std::uint8_t* planes[kPlaneCount] = {source.GetPixel(0, 0)};
    const int rowSteps[kPlaneCount] = {static_cast<int>(source.GetRowStep())};
    return Prepare({source.GetSize(), AV_PIX_FMT_BGRA, GetSize(picture), static_cast<AVPixelFormat>(picture.format),
                    GetFlags(RenderQuality::Draft)}) &&
           sws_scale(mContext.get(), planes, rowSteps, 0, source.GetHeight(), picture.data, picture.linesize) > 0;
}

bool Scaler::Prepare(const Conversion& conversion)
{
    if (conversion == mConversion)
        return mContext != nullptr;

    const KRB::ParamRect from = KRB::RectOf(conversion.mFromSize);
    const KRB::ParamRect to = KRB::RectOf(conversion.mToSize);
    // Stored before the outcome is known, so a conversion that swscale refuses is remembered too:
    // asked for again, it fails at once through the null context.
    mConversion = conversion;
    mContext.reset(sws_getContext(from.Width(), from.Height(), conversion.mFromFormat, to.Width(), to.Height(),
                                  conversion.mToFormat, conversion.mFlags, nullptr, nullptr, nullptr));
    // Conversions from a bitmap name no matrix and keep swscale's defaults.
    if (!mContext || conversion.mMatrix == AVCOL_SPC_UNSPECIFIED)
        return mContext != nullptr;

    int* fromMatrix = nullptr;
    int* toMatrix = nullptr;
    int isFullByFormat = 0;
    int toRange = 0;
    int brightness = 0;
    int contrast = 0;
    int saturation = 0;
    // The present settings are read first because they can only be set all together: just the
    // source's matrix and range change. Some formats imply full range by themselves, and that is
    // kept even when the picture isn't tagged so. If swscale offers no such settings for these
    // formats, its defaults stand and the conversion still goes ahead.
    if (sws_getColorspaceDetails(mContext.get(), &fromMatrix, &isFullByFormat, &toMatrix, &toRange, &brightness,
                                 &contrast, &saturation) >= 0) {
        sws_setColorspaceDetails(mContext.get(), sws_getCoefficients(conversion.mMatrix),
                                 isFullByFormat || conversion.mIsFullRange, toMatrix, toRange, brightness, contrast,
                                 saturation);
    }
    return true;
}

Bitmap Scaler::Run(const Conversion& conversion, const std::uint8_t* const* planes, const int* rowSteps)
{
    const Bitmap bitmap(conversion.mToSize);
    // The bitmap is tested first, so a failed allocation leaves the context of the previous
    // conversion in place.
    if (!bitmap || !Prepare(conversion))
        return {};
    std::uint8_t* toPlanes[kPlaneCount] = {bitmap.GetPixel(0, 0)};
    const int toRowSteps[kPlaneCount] = {static_cast<int>(bitmap.GetRowStep())};
    const auto lines = static_cast<int>(conversion.mFromSize.height);
    return sws_scale(mContext.get(), planes, rowSteps, 0, lines, toPlanes, toRowSteps) > 0 ? bitmap : Bitmap();
}

} // namespace vyrmedia
