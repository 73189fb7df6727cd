#pragma once

#include "Bitmap.h"

struct AVStream;

namespace vyrmedia {

class RegularFile;

/// What turns a stored picture upright: first the swap of rows and columns, then the mirrors.
struct Orientation
{
    bool mIsTransposed = false;
    bool mIsMirroredAcross = false;
    bool mIsMirroredDown = false;

    /// From the stream's display matrix, to the nearest quarter turn.
    static Orientation OfStream(const AVStream& stream);

    /// From the Exif data of a JPEG or TIFF file, without decoding its picture.
    static Orientation OfStill(const RegularFile& file);

    /// Turns a stored size into an upright one, or back.
    KRB::ParamDimension Apply(KRB::ParamDimension size) const;
    Bitmap Apply(const Bitmap& stored) const;

    friend bool operator==(const Orientation&, const Orientation&) = default;
};

} // namespace vyrmedia
