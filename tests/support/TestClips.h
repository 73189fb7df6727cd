#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

/// Writes real media files, in a few milliseconds each. The extension chooses the format. A failure throws.
///
///     WriteClip(folder / "red.mp4");
///     WriteClip(folder / "thirds.mov", {.mFrameCount = 30, .mPaint = InTurn({kClipRed, kClipGreen, kClipBlue}, 10)});
namespace support {

struct ClipColor
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255; ///< Not premultiplied.

    friend bool operator==(const ClipColor&, const ClipColor&) = default;
};

inline constexpr ClipColor kClipRed{220, 30, 30};
inline constexpr ClipColor kClipGreen{30, 200, 30};
inline constexpr ClipColor kClipBlue{30, 30, 220};
inline constexpr ClipColor kClipYellow{230, 220, 30};

/// Whether no channel differs by more than compression explains.
bool IsNear(ClipColor a, ClipColor b, int tolerance = 8);
std::ostream& operator<<(std::ostream& stream, ClipColor color);

/// The colour of a frame at a place of the stored picture; `x` and `y` run from 0 to 1, from the top left.
using ClipPainter = std::function<ClipColor(int frame, double x, double y)>;

ClipPainter Solid(ClipColor color);

/// Each colour for `framesEach` frames, and then from the first again.
ClipPainter InTurn(std::vector<ClipColor> colors, int framesEach = 1);

ClipPainter Quarters(ClipColor topLeft, ClipColor topRight, ClipColor bottomLeft, ClipColor bottomRight);

/// A tone of 440 Hz, in mono.
struct SoundRecipe
{
    int mSampleRate = 48'000;
    double mSilentSeconds = 0; ///< Before the tone sets in.
};

enum class ClipMatrix { BT709, BT601 };

struct ClipRecipe
{
    int mWidth = 64; ///< H.264 wants both even.
    int mHeight = 36;
    int mRateFrames = 30; ///< So many frames in so many seconds: 30000 in 1001.
    int mRateSeconds = 1;
    int mFrameCount = 5;
    /// How long each picture lasts, in frames of the rate; empty: one each. When given, it sets the frame count.
    std::vector<int> mFrameLengths;
    int mGroupLength = 10; ///< From one key frame to the next.
    ClipPainter mPaint = Solid(kClipRed);
    std::optional<SoundRecipe> mSound; ///< As long as the pictures.
    int mClockwiseDegrees = 0;         ///< How the file asks to be turned when it is shown.
    int mPixelWidth = 1;               ///< The shape of a pixel.
    int mPixelHeight = 1;
    bool mIsShapeOnlyInStream = false; ///< The container doesn't say the shape of a pixel; the pictures do.
    ClipMatrix mMatrix = ClipMatrix::BT709;
    bool mIsFullRange = false;
    std::string mEncoder = "libx264";  ///< By FFmpeg's name.
    std::string mFormat;               ///< By FFmpeg's name; empty: as the extension says.
    std::string mPreset = "ultrafast"; ///< Of the H.264 encoder; "medium" costs as much to decode as real footage.
    int mReorderedFrames = 0;          ///< The most B-frames in a row.
    std::int64_t mBitRate = 0;         ///< For encoders that allow only certain rates; 0: the encoder's own.
};

void WriteClip(const std::filesystem::path& path, const ClipRecipe& recipe = {});

/// A PNG, JPEG, TIFF, BMP, Targa or GIF picture.
void WriteStill(const std::filesystem::path& path, int width = 64, int height = 36,
                const ClipPainter& paint = Solid(kClipRed));

/// An uncompressed TIFF whose pixels are zeros that take no room on the disk, in two strips with the directory
/// between them, where neither end of the file tells it. With four samples, the fourth is alpha.
void WriteTiffOfZeros(const std::filesystem::path& path, int width, int height, int samples, int bits);

/// An animated PNG of one-pixel pictures of 10 ms each, some 70 bytes a picture, written directly so that millions of
/// them take about a second. Its header says how many there are, not how long they last.
void WriteAnimationOfTinyPictures(const std::filesystem::path& path, int pictures);

/// A file with sound alone: WAV, AIFF, FLAC, MP3 or M4A.
void WriteSound(const std::filesystem::path& path, double seconds = 1, const SoundRecipe& recipe = {});

} // namespace support
