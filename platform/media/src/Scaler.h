#pragma once

#include "Bitmap.h"
#include "Libav.h"

#include <optional>

struct SwsContext;

namespace vyrmedia {

/// Converts and scales pictures. Setting up costs about as much as one small picture does, so the set-up is kept
/// while the pictures are alike. A failure gives an empty bitmap, or false.
class Scaler
{
public:
    /// By the picture's own colour matrix and range, with its alpha premultiplied.
    Bitmap ToBitmap(const AVFrame& picture, KRB::ParamDimension size, vyrmediatypes::RenderQuality quality);

    Bitmap Scale(const Bitmap& source, const KRB::ParamRect& part, KRB::ParamDimension size,
                 vyrmediatypes::RenderQuality quality);

    /// Fills a picture that has its format and its buffers.
    bool FromBitmap(const Bitmap& source, AVFrame& picture);

private:
    struct Conversion
    {
        KRB::ParamDimension mFromSize;
        AVPixelFormat mFromFormat;
        KRB::ParamDimension mToSize;
        AVPixelFormat mToFormat;
        int mFlags;
        AVColorSpace mMatrix = AVCOL_SPC_UNSPECIFIED;
        bool mIsFullRange = false;

        friend bool operator==(const Conversion&, const Conversion&) = default;
    };

    struct FreeContext
    {
        void operator()(SwsContext* context) const;
    };

    bool Prepare(const Conversion& conversion);
    Bitmap Run(const Conversion& conversion, const std::uint8_t* const* planes, const int* rowSteps);

    std::optional<Conversion> mConversion;
    std::unique_ptr<SwsContext, FreeContext> mContext;
};

} // namespace vyrmedia
