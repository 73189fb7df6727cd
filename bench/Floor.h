#pragma once

#include "Data.h"

#include <memory>

/// The bare work, through FFmpeg's libraries and none of ours: no probing beyond the header, and scaling straight to
/// the size that is shown.
namespace bench {

class Clip;

/// Milliseconds until all cores together have the first picture of each clip.
double MeasureFirstFrames(const Folder& folder, QSize size);

/// Jumps about in a clip that it keeps open.
class Scrubber
{
public:
    enum class Aim { KeyFrame, ExactFrame };

    Scrubber(const QString& path, QSize size, Aim aim);
    ~Scrubber();

    /// Milliseconds until it has the picture for `frame`, which must bear `expectedNumber`.
    double MeasureJump(int frame, int expectedNumber);

private:
    std::unique_ptr<Clip> mClip;
    QSize mSize;
    Aim mAim;
};

} // namespace bench
