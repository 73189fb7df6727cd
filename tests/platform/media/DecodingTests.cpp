/*
 * Tests probing and decoding against files written on the spot into a temporary folder that
 * belongs to the running test. A recipe paints known colours into a clip or still, ProbeMediaFile
 * reports on it, and a decoder is opened and moved to a time before a picture is asked of it. The
 * colours then tell which picture came out and whether it is the right way up. Other tests measure
 * the peak of memory, stop work halfway, or feed in damaged and misleading files.
 */
#include "support/FramePixels.h"
#include "support/PeakMemory.h"

#include <QRW/AudioDecoder.h>
#include <QRW/StopScope.h>
#include <QRW/VideoDecoder.h>

#include <sys/inotify.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

namespace {

using namespace std::string_literals;
using namespace support;
using namespace vyrmediatypes;
using QRW::ProbeMediaFile;
using QRW::VideoDecoder;
using testing::Pointwise;

class DecodingTest : public testing::Test
{
protected:
    // Takes the name as bytes for the writer and gives back the UTF-16 path that probes and
    // decoders expect. Cases that pass the same name again replace the file before.
    KRB::UTF16String Clip(const std::string& name, const ClipRecipe& recipe = {}) const
    {
        WriteClip(mFolder.NativePath(name), recipe);
        return mFolder.Path(name);
    }

    // Pictures are compared by their colours at a few places, so a small draft is enough.
    static TXV::VideoFrameRef PictureOf(VideoDecoder& decoder)
    {
        return decoder.GetPicture({32, 32}, RenderQuality::Draft);
    }

    // Moves to the first key frame, or straight to time zero where that fails. An empty result
    // means that the file didn't open or that neither move worked, which the tests of refused
    // files count on.
    static TXV::VideoFrameRef FirstPicture(const KRB::UTF16String& path)
    {
        const auto decoder = VideoDecoder::Open(path, VideoDecoder::Threading::Single);
        if (!decoder || !(decoder->MoveToKeyFrameBefore(kTime_Zero) || decoder->MoveTo(kTime_Zero)))
            return {};
        return PictureOf(*decoder);
    }

    // GoogleTest makes a new fixture for every test, so the same file names can be used in several
    // tests without meeting.
    TemporaryFolder mFolder;
};

TEST_F(DecodingTest, ProbeTellsTheStreamsAndTheirTiming)
{
    for (const char* name : {"a.mp4", "a.mov", "a.mkv", "a.ts"}) {
        SCOPED_TRACE(name);
        const auto info = ProbeMediaFile(
            Clip(name, {.mRateFrames = 30000, .mRateSeconds = 1001, .mFrameCount = 30, .mSound = SoundRecipe{44'100}}));
        ASSERT_TRUE(info && info->mVideo && info->mAudio);
        EXPECT_EQ(info->mVideo->mSize, (KRB::ParamDimension{64, 36}));
        EXPECT_EQ(info->mVideo->mFrameRate, FrameRate(30000, 1001));
        EXPECT_FALSE(info->mVideo->mIsStill);
        EXPECT_EQ(info->mAudio->mSampleRate, FrameRate(44'100, 1));
        // 30 frames of 1001/30000 of a second make 1.001 seconds. The tolerance is a little less
        // than one frame and leaves room for the sound, which needn't end exactly with the
        // pictures.
        EXPECT_NEAR(info->mDuration.GetSeconds(), 1.001, 0.03);
        EXPECT_EQ(info->mStatus.mSize, mFolder.ReadFile(name).size());
    }
}

TEST_F(DecodingTest, StillsAreToldFromClipsAndShowTheirColours)
{
    for (const char* name : {"a.png", "a.jpg", "a.tif", "a.bmp", "a.tga", "a.dpx"}) {
        SCOPED_TRACE(name);
        // Both sides are odd, so a size rounded to even numbers would show.
        WriteStill(mFolder.NativePath(name), 51, 33, kFourQuarters);
        const auto info = ProbeMediaFile(mFolder.Path(name));
        ASSERT_TRUE(info && info->mVideo);
        EXPECT_TRUE(info->mVideo->mIsStill);
        EXPECT_EQ(info->mVideo->mSize, (KRB::ParamDimension{51, 33}));
        // A still lasts exactly one frame of the rate it is given.
        EXPECT_EQ(info->mDuration, info->mVideo->mFrameRate.GetFrameDuration());
        EXPECT_THAT(QuartersOf(FirstPicture(info->mPath)), Pointwise(LookAlike(), kFourColors));
    }
    // The extension can't settle it for GIFs: one picture makes a still, several make a clip.
    WriteStill(mFolder.NativePath("still.gif"));
    EXPECT_TRUE(ProbeMediaFile(mFolder.Path("still.gif")).value().mVideo->mIsStill);
    EXPECT_FALSE(ProbeMediaFile(Clip("moving.gif", {.mEncoder = "gif"})).value().mVideo->mIsStill);
}

TEST_F(DecodingTest, AStillCostsWhatItsPictureDoesNotWhatItsFileClaims)
{
    // As `truncate -s` leaves it: the picture, and then a gigabyte of nothing that takes no room on the disk.
    constexpr std::uint64_t kPaddedSize = 1'000'000'000;
    // 64 MiB is about a fifteenth of the padded file, so reading that file whole can't pass.
    constexpr std::uint64_t kMostRise = std::uint64_t{64} << 20;
    WriteStill(mFolder.NativePath("padded.png"), 64, 48, kFourQuarters);
    std::filesystem::resize_file(mFolder.NativePath("padded.png"), kPaddedSize);

    // Set up after the file is written, so that the writer's own memory stays out of the rise.
    const PeakMemoryWatch watch;
    const auto info = ProbeMediaFile(mFolder.Path("padded.png"));
    ASSERT_TRUE(info && info->mVideo);
    EXPECT_EQ(info->mVideo->mSize, (KRB::ParamDimension{64, 48}));
    EXPECT_THAT(QuartersOf(FirstPicture(info->mPath)), Pointwise(LookAlike(), kFourColors));
    EXPECT_LT(watch.GetRise(), kMostRise);
}

TEST_F(DecodingTest, StillsThatAreReadWholeShareOneAllowanceOfMemory)
{
    // Their decoder needs the whole file. Five read at once would hold two gigabytes.
    constexpr int kStillCount = 5;
    constexpr std::uint64_t kPaddedSize = 400'000'000;
    // 1 GiB has room for two files of 400 MB but not for three, so the other decoders must wait
    // their turn.
    constexpr std::uint64_t kMostRise = std::uint64_t{1} << 30;
    std::vector<KRB::UTF16String> paths;
    for (int i = 0; i < kStillCount; ++i) {
        const std::string name = std::to_string(i) + ".tif";
        WriteStill(mFolder.NativePath(name), 64, 48, kFourQuarters);
        std::filesystem::resize_file(mFolder.NativePath(name), kPaddedSize);
        paths.push_back(mFolder.Path(name));
    }

    const PeakMemoryWatch watch;
    // Sized before the threads start: each writes to its own element, so no lock is needed and
    // nothing moves under them.
    std::vector<std::vector<ClipColor>> quarters(kStillCount);
    {
        // The threads are joined when this goes out of scope, which has to happen before the
        // results are read.
        std::vector<std::jthread> decoders;
        decoders.reserve(kStillCount);
        for (int i = 0; i < kStillCount; ++i)
            decoders.emplace_back([&, i] {
                // A failed decode leaves the element empty, and the comparison with four colours
                // below then fails.
                if (const auto picture = FirstPicture(paths[i]))
                    quarters[i] = QuartersOf(picture);
            });
    }
    for (const auto& each : quarters)
        EXPECT_THAT(each, Pointwise(LookAlike(), kFourColors));
    // Where the measure doesn't tell what the program itself holds, the colours are still checked
    // but the limit isn't.
    if (PeakMemoryWatch::kTellsWhatTheProgramHolds) {
        EXPECT_LT(watch.GetRise(), kMostRise);
    }
}

/// A copy of a PNG with a chunk of zeros before its pixels, which takes no room on the disk however large it is.
void AddChunkBeforePixels(const std::filesystem::path& path, std::string_view type, std::uint32_t size)
{
    // A PNG is a signature followed by chunks. A chunk has four bytes of length, four of type, its
    // data and four of checksum, and the length counts the data alone.
    constexpr std::size_t kSignatureSize = 8;
    constexpr std::size_t kHeaderSize = 8;
    constexpr std::size_t kCrcSize = 4;
    std::string png;
    {
        std::ifstream file(path, std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(file), {});
    }
    // Stands at the length field of a chunk, so the type is four bytes further on. IHDR holds 13
    // bytes of data, which takes the walk from 8 to 8 + 8 + 4 + 13 = 33. The file must have an
    // IDAT chunk, since that is what ends the walk.
    std::size_t pixels = kSignatureSize;
    while (png.compare(pixels + 4, 4, "IDAT") != 0) {
        // Read as unsigned bytes, since a negative char would spread its sign over the higher bits
        // of the length.
        const auto* length = reinterpret_cast<const std::uint8_t*>(png.data() + pixels);
        pixels += kHeaderSize + kCrcSize + (length[0] << 24 | length[1] << 16 | length[2] << 8 | length[3]);
    }
    // PNG numbers start with their highest byte: 400'000'000 is written as 17 D7 84 00 in
    // hexadecimal.
    const auto bigEndian = [](std::uint32_t value) {
        return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    };
    // The checksum covers the type and the data but not the length. It has to be right, or a
    // decoder could turn the chunk down for its checksum rather than deal with its size.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), type.size());
    const std::vector<Bytef> zeros(std::size_t{1} << 20);
    for (std::uint32_t left = size; left > 0;) {
        // The zeros go through the checksum a mebibyte at a time, so the chunk is never held in
        // memory here. 400'000'000 bytes take 381 full steps and a last one of 492'544.
        const auto step = std::min<std::uint32_t>(left, zeros.size());
        crc = crc32(crc, zeros.data(), step);
        left -= step;
    }
    {
        // Closed at the end of the block, so that everything is written before the size of the
        // file is taken.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << png.substr(0, pixels) << bigEndian(size) << type;
    }
    const std::uint64_t dataStart = std::filesystem::file_size(path);
    // Growing a file fills it with zeros, and these become the data of the chunk.
    std::filesystem::resize_file(path, dataStart + size);
    // After the new chunk's checksum come the original chunks from the first IDAT on, unchanged,
    // so their own checksums still hold.
    std::ofstream(path, std::ios::binary | std::ios::app) << bigEndian(crc) << png.substr(pixels);
}

TEST_F(DecodingTest, PngsCostWhatTheirPicturesDoAndShareTheAllowanceOfStills)
{
    constexpr std::uint64_t kAllowance = std::uint64_t{1} << 30;
    constexpr std::uint64_t kLittle = std::uint64_t{64} << 20;
    // Decodes every path on a thread of its own, all at the same time. An element stays empty
    // where no picture came out.
    const auto decodeSideBySide = [&](const std::vector<KRB::UTF16String>& paths) {
        std::vector<std::vector<ClipColor>> quarters(paths.size());
        std::vector<std::jthread> decoders;
        for (std::size_t i = 0; i < paths.size(); ++i)
            decoders.emplace_back([&, i] {
                if (const auto picture = FirstPicture(paths[i]))
                    quarters[i] = QuartersOf(picture);
            });
        // Joins the threads, so that the results are complete before they are returned.
        decoders.clear();
        return quarters;
    };
    const auto withChunk = [&](const std::string& name, std::string_view type, std::uint32_t size) {
        WriteStill(mFolder.NativePath(name), 64, 48, kFourQuarters);
        AddChunkBeforePixels(mFolder.NativePath(name), type, size);
        return mFolder.Path(name);
    };

    // Chunks that the picture doesn't need are never read: neither a 1.2 GB one of its own, nor three large ones at
    // once.
    const struct
    {
        // Both sets add up to 1.2 GB, more than the whole allowance and far more than the 64 MiB
        // that the rise is held to.
        std::vector<std::pair<std::string_view, std::uint32_t>> chunks;
    } folders[] = {
        {{{"prVt", 1'200'000'000}}},
        {{{"prVt", 400'000'000}, {"tEXt", 400'000'000}, {"zTXt", 400'000'000}}},
    };
    for (const auto& folder : folders) {
        std::vector<KRB::UTF16String> paths;
        for (const auto& [type, size] : folder.chunks)
            paths.push_back(withChunk(std::to_string(paths.size()) + std::string(type) + ".png", type, size));
        const PeakMemoryWatch watch;
        for (const auto& each : decodeSideBySide(paths))
            EXPECT_THAT(each, Pointwise(LookAlike(), kFourColors)) << folder.chunks.size();
        if (PeakMemoryWatch::kTellsWhatTheProgramHolds) {
            EXPECT_LT(watch.GetRise(), kLittle) << folder.chunks.size();
        }
    }

    // Pixels that are bigger than the whole allowance are read alone. These don't decode, which is found once: from
    // then on the file is refused before it is read, until it changes.
    {
        // The zeros go in as the first IDAT chunk. PNG joins its IDAT chunks into one compressed
        // stream, and zeros are no valid start for one. With 1.1 GB the chunk is also above the
        // 1'073'741'824 bytes of the allowance.
        const auto path = withChunk("huge.png", "IDAT", 1'100'000'000);
        // Comes before the watch, since this first attempt does read the pixels and would count as
        // a rise.
        EXPECT_FALSE(FirstPicture(path));
        const PeakMemoryWatch watch;
        EXPECT_FALSE(ProbeMediaFile(path));
        EXPECT_FALSE(FirstPicture(path));
        if (PeakMemoryWatch::kTellsWhatTheProgramHolds) {
            EXPECT_LT(watch.GetRise(), kLittle);
        }
    }

    // Noise can't be compressed, so each of these holds 190 MB of pixels in its file and as many once decoded.
    constexpr int kNoiseSide = 8000;
    constexpr int kNoiseCount = 3;
    // Three bytes for each of 8000 * 8000 pixels make 192 MB. The noise is worked out from the
    // position alone, in unsigned numbers that wrap, so it is the same in every run.
    WriteStill(mFolder.NativePath("noise.png"), kNoiseSide, kNoiseSide, [](int, double x, double y) {
        const auto seed = static_cast<std::uint32_t>(x * kNoiseSide) * 2654435761U ^
                          static_cast<std::uint32_t>(y * kNoiseSide) * 40503U;
        const std::uint32_t noise = seed * 747796405U + 2891336453U;
        return ClipColor{static_cast<std::uint8_t>(noise >> 8), static_cast<std::uint8_t>(noise >> 16),
                         static_cast<std::uint8_t>(noise >> 24)};
    });
    std::vector<KRB::UTF16String> noise{mFolder.Path("noise.png")};
    while (noise.size() < kNoiseCount) {
        const std::string name = std::to_string(noise.size()) + "noise.png";
        // A copy is a file of its own to the decoders, and spares drawing and compressing the
        // noise again.
        std::filesystem::copy_file(mFolder.NativePath("noise.png"), mFolder.NativePath(name));
        noise.push_back(mFolder.Path(name));
    }
    // Two fit in the allowance at once, with the little that their decoders need besides.
    const PeakMemoryWatch watch;
    // Noise has no known colours to compare, so having four quarters is taken as the sign that a
    // picture came out.
    for (const auto& each : decodeSideBySide(noise))
        EXPECT_EQ(each.size(), 4u);
    if (PeakMemoryWatch::kTellsWhatTheProgramHolds) {
        // Each file needs 384 MB, its bytes and its pixels together. Two make 768 MB, while three
        // would make 1152 MB and go over this limit of about 1141 MB.
        EXPECT_LT(watch.GetRise(), kAllowance + kLittle);
    }
}

TEST_F(DecodingTest, AlphaIsPremultipliedAndInvisibleColoursDoNotBleed)
{
    constexpr ClipColor kHalfRed{200, 0, 0, 128};
    constexpr ClipColor kInvisibleGreen{0, 255, 0, 0};
    WriteStill(mFolder.NativePath("a.png"), 101, 101, Quarters(kHalfRed, kInvisibleGreen, kHalfRed, kInvisibleGreen));
    const auto picture = FirstPicture(mFolder.Path("a.png"));
    // 200 * 128 / 255 gives 100 for the red, and green without any alpha becomes nothing at all.
    EXPECT_THAT(ColorAt(picture, 0.25), LooksLike(ClipColor{100, 0, 0, 128}));
    EXPECT_THAT(ColorAt(picture, 0.75), LooksLike(ClipColor{0, 0, 0, 0}));
    // This is just left of the border between the two. If scaling mixed the colours before they
    // were multiplied by their alpha, the invisible green would show here.
    EXPECT_LE(ColorAt(picture, 0.49).green, 8);
}

TEST_F(DecodingTest, ColoursFollowTheMatrixAndRangeOfTheFile)
{
    // The same colours are painted in all four combinations, so a decoder that assumed one matrix
    // or one range would get the others wrong.
    for (const ClipMatrix matrix : {ClipMatrix::BT709, ClipMatrix::BT601}) {
        for (const bool isFullRange : {false, true}) {
            const auto path = Clip("a.mp4", {.mPaint = kFourQuarters, .mMatrix = matrix, .mIsFullRange = isFullRange});
            EXPECT_THAT(QuartersOf(FirstPicture(path)), Pointwise(LookAlike(), kFourColors)) << isFullRange;
        }
    }
}

TEST_F(DecodingTest, TurnedClipsComeOutUpright)
{
    // Quarters are listed row by row from the top left. A quarter turn clockwise brings the bottom
    // left one to the top left, so blue comes first. It also swaps the sides of the picture and of
    // its pixels: 64 by 36 becomes 36 by 64, and 4:3 becomes 3:4.
    const struct
    {
        int mDegrees;
        KRB::ParamDimension mSize;
        PixelAspectRatio mPixelAspect;
        std::vector<ClipColor> mQuarters;
    } cases[] = {
        {0, {64, 36}, {4, 3}, kFourColors},
        {90, {36, 64}, {3, 4}, {kClipBlue, kClipRed, kClipYellow, kClipGreen}},
        {180, {64, 36}, {4, 3}, {kClipYellow, kClipBlue, kClipGreen, kClipRed}},
        {270, {36, 64}, {3, 4}, {kClipGreen, kClipYellow, kClipRed, kClipBlue}},
    };
    for (const auto& turn : cases) {
        SCOPED_TRACE(turn.mDegrees);
        const auto path =
            Clip("a.mov",
                 {.mPaint = kFourQuarters, .mClockwiseDegrees = turn.mDegrees, .mPixelWidth = 4, .mPixelHeight = 3});
        const QRW::VideoStreamInfo video = ProbeMediaFile(path).value().mVideo.value();
        EXPECT_EQ(video.mSize, turn.mSize);
        EXPECT_EQ(video.mPixelAspect, turn.mPixelAspect);
        EXPECT_THAT(QuartersOf(FirstPicture(path)), Pointwise(LookAlike(), turn.mQuarters));
    }
}

TEST_F(DecodingTest, APixelShapeThatOnlyTheStreamGivesIsFound)
{
    // The container says nothing of the shape, so it has to be found in the coded stream. Red and
    // blue pictures alternate to show whether that search used up the first one.
    const auto inStream = [](std::string encoder, int width, int height, std::string preset = "ultrafast") {
        return ClipRecipe{.mPaint = InTurn({kClipRed, kClipBlue}),
                          .mPixelWidth = width,
                          .mPixelHeight = height,
                          .mIsShapeOnlyInStream = true,
                          .mEncoder = std::move(encoder),
                          .mPreset = std::move(preset)};
    };
    ClipRecipe turned = inStream("libx264", 64, 45);
    // The turn applies to the pixels as well, so 64:45 in the stream has to come out as 45:64.
    turned.mClockwiseDegrees = 90;
    // Shapes written out in full, and those that the standards number; H.264's usual profile has more before them.
    const std::tuple<const char*, ClipRecipe, PixelAspectRatio> cases[] = {
        {"a.avi", inStream("libx264", 64, 45), {64, 45}},
        {"b.avi", inStream("libx264", 16, 11, "medium"), {16, 11}},
        {"c.mp4", inStream("libx264", 64, 45), {64, 45}},
        {"d.mkv", inStream("libx264", 40, 33, "medium"), {40, 33}},
        {"e.avi", inStream("mpeg4", 64, 45), {64, 45}},
        {"f.avi", inStream("mpeg4", 12, 11), {12, 11}},
        {"g.mp4", inStream("mpeg4", 64, 45), {64, 45}},
        {"h.mp4", inStream("libx264", 1, 1), {1, 1}},
        {"turned.mp4", turned, {45, 64}},
        // HEVC's sets have sub-layers, reference sets predicted from one another, and more before their shapes.
        {"i.mkv", inStream("libx265", 40, 33, "medium"), {40, 33}},
        {"j.ts", inStream("libx265", 64, 45), {64, 45}},
        {"k.mp4", inStream("libx265", 4, 3, "slower"), {4, 3}},
        {"l.mov", inStream("libx265", 64, 45, "veryslow"), {64, 45}},
    };
    for (const auto& [name, recipe, shape] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ProbeMediaFile(Clip(name, recipe)).value().mVideo.value().mPixelAspect, shape);
        // MPEG-4 Part 2 at its usual quality is that far off, and still far from blue.
        constexpr int kEncodersTolerance = 40;
        EXPECT_TRUE(IsNear(ColorAt(FirstPicture(mFolder.Path(name))), kClipRed, kEncodersTolerance))
            << "the stream is read again from its start";
    }
}

TEST_F(DecodingTest, APixelShapeThatOnlyThePicturesOfOtherCodecsGiveIsFound)
{
    const auto inPictures = [](std::string encoder, int width, int height, int pixelWidth, int pixelHeight) {
        return ClipRecipe{.mWidth = width,
                          .mHeight = height,
                          .mFrameCount = 2,
                          .mPaint = Solid(kClipRed),
                          .mPixelWidth = pixelWidth,
                          .mPixelHeight = pixelHeight,
                          .mIsShapeOnlyInStream = true,
                          .mEncoder = std::move(encoder)};
    };
    // Capture cards write the shape only in JFIF's density; DNxHD's 1440 x 1080 has it in its compression id.
    ClipRecipe dnxhd = inPictures("dnxhd", 1440, 1080, 1, 1);
    // DNxHD's encoder takes certain combinations of size, rate and bit rate only, so these three
    // belong together.
    dnxhd.mRateFrames = 30000;
    dnxhd.mRateSeconds = 1001;
    dnxhd.mBitRate = 110'000'000;
    ClipRecipe turned = inPictures("libx265", 96, 72, 4, 3);
    turned.mClockwiseDegrees = 90;
    // 720 * 64 / 45 is 1024, so the first two show a 16:9 picture of 1024 x 576. The DNxHD recipe
    // asks for square pixels and still expects 4:3, because the shape follows from its format:
    // 1440 * 4 / 3 is 1920.
    const std::tuple<const char*, ClipRecipe, PixelAspectRatio> cases[] = {
        {"mjpeg.avi", inPictures("mjpeg", 720, 576, 64, 45), {64, 45}},
        {"mjpeg.mov", inPictures("mjpeg", 720, 576, 64, 45), {64, 45}},
        {"dnxhd.mov", dnxhd, {4, 3}},
        {"hevc.mov", inPictures("libx265", 96, 72, 4, 3), {4, 3}},
        {"hevc.mkv", inPictures("libx265", 96, 72, 4, 3), {4, 3}},
        {"turned.mp4", turned, {3, 4}},
    };
    for (const auto& [name, recipe, shape] : cases) {
        SCOPED_TRACE(name);
        const auto info = ProbeMediaFile(Clip(name, recipe));
        ASSERT_TRUE(info && info->mVideo);
        EXPECT_EQ(info->mVideo->mPixelAspect, shape);
        constexpr int kEncodersTolerance = 40;
        EXPECT_TRUE(IsNear(ColorAt(FirstPicture(mFolder.Path(name))), kClipRed, kEncodersTolerance))
            << "the stream is read again from its start";
    }
}

TEST_F(DecodingTest, PhotographsAreTurnedAsTheirExifDataSays)
{
    WriteStill(mFolder.NativePath("plain.jpg"), 64, 36, kFourQuarters);
    // Both byte orders of Exif are covered, one with a quarter turn and one with a mirror.
    const std::string quarterTurnBigEndian = "MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0"s;
    const std::string mirrorLittleEndian = "II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x02\0\0\0\0\0\0\0"s;
    const auto withExif = [&](const std::string& exif) {
        // The length of the segment counts its own two bytes, the six of the Exif label and the
        // data, hence the 8. Its high byte is fixed at zero, so the data must stay below 248
        // bytes.
        const std::string segment = "\xFF\xE1\0"s + static_cast<char>(exif.size() + 8) + "Exif\0\0"s + exif;
        // Position 2 is right behind the two-byte marker that starts a JPEG. Both variants go to
        // the same name, so each check writes its file just before it is read.
        return mFolder.WriteFile("turned.jpg", mFolder.ReadFile("plain.jpg").insert(2, segment));
    };

    EXPECT_EQ(ProbeMediaFile(withExif(quarterTurnBigEndian)).value().mVideo->mSize, (KRB::ParamDimension{36, 64}));
    EXPECT_THAT(QuartersOf(FirstPicture(withExif(quarterTurnBigEndian))),
                Pointwise(LookAlike(), {kClipBlue, kClipRed, kClipYellow, kClipGreen}));
    // A mirror swaps left and right in both rows: red, green, blue, yellow becomes green, red,
    // yellow, blue.
    EXPECT_THAT(QuartersOf(FirstPicture(withExif(mirrorLittleEndian))),
                Pointwise(LookAlike(), {kClipGreen, kClipRed, kClipYellow, kClipBlue}));
}

TEST_F(DecodingTest, EveryTimeFindsItsOwnFrameInAnyOrder)
{
    constexpr int kFrames = 100;
    // The units of the number go into red and the tens into green, in steps of 25: frame 57 has
    // red 175 and green 125. Neighbours can therefore be told apart, and no value goes above 225.
    const auto colorOf = [](int frame) {
        return ClipColor{static_cast<std::uint8_t>(frame % 10 * 25), static_cast<std::uint8_t>(frame / 10 * 25), 128};
    };
    const struct
    {
        const char* mName;
        const char* mEncoder;
        // Above zero, pictures are stored in another order than they are shown in, and the decoder
        // has to put them right.
        int mReorderedFrames;
        std::optional<SoundRecipe> mSound = SoundRecipe{16'000}; // Its encoder's delay makes the pictures start late.
    } cases[] = {{"a.mp4", "libx264", 0}, {"b.mp4", "libx264", 3},   {"b.mkv", "libx264", 3},
                 {"b.ts", "libx264", 3},  {"a.avi", "mpeg4", 0, {}}, {"a.mov", "png", 0}};

    for (const auto& format : cases) {
        SCOPED_TRACE(format.mName);
        const auto path = Clip(format.mName, {.mFrameCount = kFrames,
                                              .mGroupLength = 40,
                                              .mPaint = [&](int frame, double, double) { return colorOf(frame); },
                                              .mSound = format.mSound,
                                              .mMatrix = ClipMatrix::BT601,
                                              .mEncoder = format.mEncoder,
                                              .mReorderedFrames = format.mReorderedFrames});
        const auto decoder = VideoDecoder::Open(path, VideoDecoder::Threading::Single);
        ASSERT_TRUE(decoder);
        bool keyFrameFirst = false;
        // Key frames are at 0, 40 and 80. The list steps on by one frame, crosses the borders of
        // groups, jumps back, repeats a frame, and asks for times before the start and past the
        // end, where the first and the last frame are expected.
        for (const int frame : {55, 56, 57, 79, 80, 39, 40, 0, 1, 99, 98, 500, 3, -4, 41, 41}) {
            const TickTime time = TickTime::FromSeconds(frame / 30.0);
            // Every other time goes by way of the key frame, unless the decoder is near enough
            // already, so MoveTo is tried both with and without that step.
            if ((keyFrameFirst = !keyFrameFirst) && !decoder->IsWithinReach(time)) {
                EXPECT_TRUE(decoder->MoveToKeyFrameBefore(time)) << frame;
            }
            ASSERT_TRUE(decoder->MoveTo(time)) << frame;
            EXPECT_THAT(ColorAt(PictureOf(*decoder)), LooksLike(colorOf(std::clamp(frame, 0, kFrames - 1)))) << frame;
        }
    }
}

TEST_F(DecodingTest, ThePictureShownAtATimeIsTheOneWhoseSpanHoldsItHoweverUnevenTheirLengths)
{
    // Each picture's colour tells its number, and so does the time at which it starts.
    const auto colorOf = [](int picture) {
        return ClipColor{static_cast<std::uint8_t>(picture % 10 * 25), static_cast<std::uint8_t>(picture / 10 * 25),
                         128};
    };
    // Works on a copy of the list and returns it, so that calls can be nested to join runs of
    // different lengths.
    const auto repeat = [](std::vector<int> lengths, int count, int length) {
        lengths.insert(lengths.end(), count, length);
        return lengths;
    };
    // In variable.mp4 picture 60 starts at 1 second and picture 61 at 2, so 2.5 belongs to 61. In
    // even.mp4 0.098 is two milliseconds before picture 1 and must still give picture 0, which
    // rounding to the nearest frame would get wrong.
    const struct
    {
        const char* mName;
        const char* mEncoder;
        int mRate;
        std::vector<int> mLengths; ///< In frames of the rate.
        std::vector<std::pair<double, int>> mTimesAndPictures;
    } cases[] = {
        // A second at 60 frames a second and then one a second, as phones and screen recorders write.
        {"variable.mp4",
         "libx264",
         60,
         repeat(repeat({}, 60, 1), 3, 60),
         {{0.25, 15}, {0.5, 30}, {1.0, 60}, {2.5, 61}}},
        {"four.apng", "apng", 30, {30, 2, 15, 90}, {{1.03, 1}, {1.2, 2}, {2.0, 3}, {0.99, 0}, {4.5, 3}}},
        {"held.apng", "apng", 20, repeat(repeat({}, 19, 1), 1, 60), {{0.125, 2}, {0.475, 9}, {0.975, 19}, {0.9, 18}}},
        {"held.gif", "gif", 20, repeat(repeat({}, 19, 1), 1, 60), {{0.125, 2}, {0.475, 9}, {0.975, 19}, {0.9, 18}}},
        {"even.mp4", "libx264", 10, repeat({}, 100, 1), {{0.0, 0}, {0.098, 0}, {0.1, 1}, {5.55, 55}, {9.95, 99}}},
        {"even.apng", "apng", 10, repeat({}, 100, 1), {{0.05, 0}, {2.0, 20}, {7.99, 79}, {3.3, 33}}},
    };
    for (const auto& clip : cases) {
        SCOPED_TRACE(clip.mName);
        const auto path = Clip(clip.mName, {.mWidth = 16,
                                            .mHeight = 16,
                                            .mRateFrames = clip.mRate,
                                            .mFrameLengths = clip.mLengths,
                                            .mGroupLength = 25,
                                            .mPaint = [&](int picture, double, double) { return colorOf(picture); },
                                            .mMatrix = ClipMatrix::BT601,
                                            .mEncoder = clip.mEncoder});
        // Gets one entry more than there are pictures. The last one is the end of the clip, so
        // starts[picture + 1] also holds for the last picture.
        std::vector<TickTime> starts{kTime_Zero};
        for (const int length : clip.mLengths)
            starts.push_back(starts.back() + FrameRate(clip.mRate, 1).GetFrameDuration() * length);
        EXPECT_NEAR(ProbeMediaFile(path).value().mDuration.GetSeconds(), starts.back().GetSeconds(), 0.01);

        // The same decoder, moved on and back, and one for each time, as a jump finds it.
        const auto decoder = VideoDecoder::Open(path, VideoDecoder::Threading::Single);
        ASSERT_TRUE(decoder);
        for (const auto& [seconds, picture] : clip.mTimesAndPictures) {
            // A new decoder has no earlier position to start from, while the shared one carries
            // over whatever the time before left behind.
            const auto fresh = VideoDecoder::Open(path, VideoDecoder::Threading::Single);
            for (VideoDecoder* each : {decoder.get(), fresh.get()}) {
                ASSERT_TRUE(each->MoveTo(TickTime::FromSeconds(seconds))) << seconds;
                // Two milliseconds allow for files that keep their times in coarse units, and are
                // still far below the shortest picture, which lasts 1/60 of a second.
                EXPECT_NEAR(each->GetTime().GetSeconds(), starts[picture].GetSeconds(), 0.002) << seconds;
                EXPECT_NEAR(each->GetEndTime().GetSeconds(), starts[picture + 1].GetSeconds(), 0.002) << seconds;
                // A GIF's palette can't tell so many shades apart; its times tell the pictures apart.
                if (clip.mEncoder != "gif"s) {
                    EXPECT_THAT(ColorAt(PictureOf(*each)), LooksLike(colorOf(picture))) << seconds;
                }
            }
        }
    }
}

TEST_F(DecodingTest, AGifWithoutGraphicControlExtensionsLastsAsLongAsItsPictures)
{
    // Each picture then lasts the tenth of a second that decoders give it.
    constexpr int kPictures = 10;
    Clip("plain.gif", {.mFrameCount = kPictures, .mPaint = InTurn({kClipRed, kClipBlue}), .mEncoder = "gif"});
    std::string bytes = mFolder.ReadFile("plain.gif");
    // The whole extension takes eight bytes: these three for its introducer, label and size, then
    // four of content and a closing zero.
    const std::string extension = "\x21\xF9\x04"s;
    constexpr std::size_t kExtensionSize = 8;
    constexpr char kImageSeparator = 0x2C;
    int removed = 0;
    for (auto at = bytes.find(extension); at != std::string::npos; at = bytes.find(extension, at)) {
        // The same three bytes can turn up in compressed data, so a match counts only if an image
        // starts right after the eight bytes.
        if (at + kExtensionSize < bytes.size() && bytes[at + kExtensionSize] == kImageSeparator) {
            // The position stays where it is, since the bytes behind have moved up to it.
            bytes.erase(at, kExtensionSize);
            ++removed;
        } else {
            ++at;
        }
    }
    // There is one extension for each picture. With fewer removed, some pictures would keep a
    // length of their own and the times below would mean little.
    ASSERT_EQ(removed, kPictures);
    const auto path = mFolder.WriteFile("plain.gif", bytes);

    const auto info = ProbeMediaFile(path);
    ASSERT_TRUE(info && info->mVideo);
    EXPECT_FALSE(info->mVideo->mIsStill);
    EXPECT_NEAR(info->mDuration.GetSeconds(), 1.0, 0.01);
    const auto decoder = VideoDecoder::Open(path, VideoDecoder::Threading::Single);
    for (const double seconds : {0.55, 0.05, 0.95, 0.3}) {
        ASSERT_TRUE(decoder->MoveTo(TickTime::FromSeconds(seconds)));
        // 0.55 seconds lies in picture 5, which starts at 0.5 and, being odd, is blue.
        EXPECT_NEAR(decoder->GetTime().GetSeconds(), std::floor(seconds * kPictures) / kPictures, 0.002) << seconds;
        // A GIF's palette is that far off.
        constexpr int kPaletteTolerance = 30;
        const ClipColor expected = static_cast<int>(seconds * kPictures) % 2 == 0 ? kClipRed : kClipBlue;
        EXPECT_TRUE(IsNear(ColorAt(PictureOf(*decoder)), expected, kPaletteTolerance)) << seconds;
    }
}

TEST_F(DecodingTest, AnAnimationIsReadThroughOnceUntilItChangesAndNotAfterItIsNoLongerWanted)
{
    // Its header says nothing of how many pictures it holds, so they are counted by reading the file through.
    constexpr int kPictures = 20'000;
    const auto path = Clip(
        "many.apng", {.mWidth = 4, .mHeight = 4, .mRateFrames = 100, .mFrameCount = kPictures, .mEncoder = "apng"});
    // 20'000 pictures at 100 a second last 200 seconds.
    constexpr double kSeconds = kPictures / 100.0;
    const auto durationOf = [](const std::optional<QRW::MediaFileInfo>& info) {
        return info ? info->mDuration.GetSeconds() : -1;
    };

    // Work that nobody wants any more stops on the way, and counts nothing.
    {
        int asked = 0;
        // Lets the first question pass and says stop from the second on, so the work has begun by
        // the time it is given up.
        const QRW::StopScope stop([&] { return ++asked > 1; });
        EXPECT_FALSE(ProbeMediaFile(path));
        EXPECT_FALSE(VideoDecoder::Open(path, VideoDecoder::Threading::Single));
        EXPECT_GT(asked, 1);
    }
    // An unfinished count mustn't be kept from the stopped calls, or the full length wouldn't come
    // out here.
    EXPECT_NEAR(durationOf(ProbeMediaFile(path)), kSeconds, 0.01);

    // Its second half ruined with its size and time kept: what was counted stands, for probes and decoders alike.
    const std::filesystem::path native = mFolder.NativePath("many.apng");
    // Taken before the file is rewritten, which changes it, and put back afterwards.
    const auto modified = std::filesystem::last_write_time(native);
    std::string bytes = mFolder.ReadFile("many.apng");
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2), bytes.end(), 'x');
    mFolder.WriteFile("many.apng", bytes);
    std::filesystem::last_write_time(native, modified);
    EXPECT_NEAR(durationOf(ProbeMediaFile(path)), kSeconds, 0.01);
    {
        // Reading the file through would be stopped at once, so the answer has to come from the
        // earlier count.
        const QRW::StopScope stop([] { return true; });
        EXPECT_NEAR(durationOf(ProbeMediaFile(path)), kSeconds, 0.01) << "it isn't read through again";
    }

    // Once its time changes, it is read again, and lasts as long as what is left of it.
    std::filesystem::last_write_time(native, modified + std::chrono::seconds(1));
    // About half of the 200 seconds is left, which is below the limit of 120.
    EXPECT_LT(durationOf(ProbeMediaFile(path)), kSeconds * 0.6);
}

TEST_F(DecodingTest, EvenTimingStaysExactOverAHundredThousandPictures)
{
    constexpr int kPictures = 100'000;
    const auto path = Clip("long.mp4", {.mWidth = 16,
                                        .mHeight = 16,
                                        .mRateFrames = 30000,
                                        .mRateSeconds = 1001,
                                        .mFrameCount = kPictures,
                                        .mGroupLength = 250,
                                        .mPaint = InTurn({kClipRed, kClipBlue})});
    const auto decoder = VideoDecoder::Open(path, VideoDecoder::Threading::Single);
    // Positions are compared as exact multiples of this. An error of a microsecond in each frame
    // would grow to a tenth of a second by the last picture, which is three frames.
    const TickTime frame = FrameRate(30000, 1001).GetFrameDuration();
    // The order mixes far jumps, a step to the very next picture and the way back to the start.
    // Neighbours differ in colour, so being off by one shows.
    for (const int picture : {99'999, 50'001, 50'002, 77'777, 12'345, 1, 0}) {
        // The start, the middle and nearly the end of a picture's span must all give that same
        // picture.
        for (const double within : {0.0, 0.5, 0.95}) {
            const TickTime time = frame * picture + TickTime::FromSeconds(frame.GetSeconds() * within);
            ASSERT_TRUE(decoder->MoveTo(time)) << picture;
            EXPECT_EQ(decoder->GetTime(), frame * picture) << picture << " " << within;
            EXPECT_THAT(ColorAt(PictureOf(*decoder)), LooksLike(picture % 2 == 0 ? kClipRed : kClipBlue)) << picture;
        }
    }
}

TEST_F(DecodingTest, AJumpReachesTheKeyFrameFirstAndCanBeCutShortAndTakenUp)
{
    // With 40 pictures to a group, key frames come at 0, 4 and 8 seconds.
    const auto path = Clip("a.mp4", {.mRateFrames = 10, .mFrameCount = 100, .mGroupLength = 40});
    const auto decoder = VideoDecoder::Open(path, VideoDecoder::Threading::Single);
    const TickTime target = TickTime::FromSeconds(7.5);

    ASSERT_TRUE(decoder->MoveToKeyFrameBefore(target));
    EXPECT_EQ(decoder->GetTime(), TickTime::FromSeconds(4));
    // The second argument is asked on the way and ends the move early. The result is still true,
    // and the decoder stays on the picture it had reached.
    EXPECT_TRUE(decoder->MoveTo(target, [&] { return decoder->GetTime() >= TickTime::FromSeconds(5); }));
    EXPECT_EQ(decoder->GetTime(), TickTime::FromSeconds(5));

    // From 5 seconds, 7.5 can be reached by decoding on. 4.5 lies behind, and 8.5 lies past the
    // key frame at 8, from which a jump gets there sooner.
    EXPECT_TRUE(decoder->IsWithinReach(target));
    EXPECT_FALSE(decoder->IsWithinReach(TickTime::FromSeconds(4.5)));
    EXPECT_FALSE(decoder->IsWithinReach(TickTime::FromSeconds(8.5)));
    EXPECT_TRUE(decoder->MoveTo(target));
    EXPECT_EQ(decoder->GetTime(), target);
}

TEST_F(DecodingTest, PicturesThatAFarJumpLeftOutAreStillFoundWhenItIsCutShort)
{
    // All 60 pictures form one group, so there is no later key frame to start from, and they are
    // stored out of order.
    const auto path = Clip("a.mp4", {.mRateFrames = 10, .mFrameCount = 60, .mGroupLength = 60, .mReorderedFrames = 3});
    const TickTime frame = TickTime::FromSeconds(0.1);
    for (int step = 1; step <= 12; ++step) {
        // Every step needs a new decoder, since a move to a nearby picture changes what has been
        // decoded. The jump aims at picture 55 and is stopped at picture 10 or soon after.
        // Whatever it left out to get ahead faster, the next twelve pictures must still be found.
        const auto decoder = VideoDecoder::Open(path, VideoDecoder::Threading::Parallel);
        ASSERT_TRUE(decoder->MoveTo(frame * 55, [&] { return decoder->GetTime() >= frame * 10; }));
        const TickTime nearby = decoder->GetTime() + frame * step;
        ASSERT_TRUE(decoder->MoveTo(nearby));
        EXPECT_EQ(decoder->GetTime(), nearby) << step;
    }
}

TEST_F(DecodingTest, SoundStartsAtTheTimeAskedForAndRunsToTheEnd)
{
    constexpr int kRate = 48'000;
    // The samples of all channels come in one list, so a second takes the rate times the number of
    // channels.
    constexpr double kSamplesPerSecond = kRate * QRW::AudioDecoder::kChannelCount;
    for (const char* name : {"a.wav", "a.aiff", "a.flac", "a.mp3", "a.m4a"}) {
        SCOPED_TRACE(name);
        // One silent second is followed by half a second of sound, at another rate than the
        // decoder is asked for, so the samples have to be converted.
        WriteSound(mFolder.NativePath(name), 1.5, {.mSampleRate = 22'050, .mSilentSeconds = 1});
        const auto info = ProbeMediaFile(mFolder.Path(name));
        ASSERT_TRUE(info && info->mAudio && !info->mVideo);
        EXPECT_NEAR(info->mDuration.GetSeconds(), 1.5, 0.1);
        // A file with sound alone gives no video decoder.
        EXPECT_FALSE(VideoDecoder::Open(info->mPath, VideoDecoder::Threading::Single));

        for (const double start : {0.0, 0.7}) {
            const auto decoder = QRW::AudioDecoder::Open(info->mPath, kRate, TickTime::FromSeconds(start));
            ASSERT_TRUE(decoder);
            std::vector<std::int16_t> samples;
            // An empty block marks the end of the sound.
            for (auto block = decoder->Read(); !block.empty(); block = decoder->Read())
                samples.insert(samples.end(), block.begin(), block.end());
            // The first loud sample marks where the sound begins. The threshold passes over faint
            // noise that lossy formats may leave in the silence.
            const auto onset = std::ranges::find_if(samples, [](int sample) { return std::abs(sample) > 6000; });
            // Started at 0.7, the sound begins 0.3 seconds into the samples, and 0.8 seconds are
            // left in all. The length gets a wider tolerance, since some formats pad their end.
            EXPECT_NEAR(static_cast<double>(onset - samples.begin()) / kSamplesPerSecond, 1 - start, 0.005);
            EXPECT_NEAR(static_cast<double>(samples.size()) / kSamplesPerSecond, 1.5 - start, 0.06);
        }
    }
}

TEST_F(DecodingTest, NeitherTheNameNorItsExtensionMatters)
{
    Clip("good.mp4");
    // These names look like a protocol, a numbered series of images, a playlist or a sound file,
    // or hold a line break or bytes that aren't UTF-8. The last has no extension and is as long as
    // Linux file systems usually allow. The content is the same good clip throughout.
    for (const std::string& name : {"concat:a|b.mp4"s, "%03d.png"s, "new\nline.mov"s, "\xFF\xFE.mp4"s, "sound.wav"s,
                                    "list.m3u8"s, std::string(255, 'n')}) {
        const auto picture = FirstPicture(mFolder.WriteFile(name, mFolder.ReadFile("good.mp4")));
        ASSERT_TRUE(picture) << name;
        EXPECT_THAT(ColorAt(picture), LooksLike(kClipRed));
    }
}

TEST_F(DecodingTest, WhatIsNotAnHonestMediaFileIsRefusedInSilence)
{
    WriteStill(mFolder.NativePath("small.bmp"));
    // BMP keeps its width and height from byte 18 on, four bytes each. Replacing them makes the
    // header claim a picture that the file doesn't hold.
    constexpr std::size_t kBitmapSizeOffset = 18;
    const std::string huge = mFolder.ReadFile("small.bmp").replace(kBitmapSizeOffset, 8, "\x60\xEA\0\0\x60\xEA\0\0"s);
    // Opening a pipe that nobody writes to would block, and /dev/zero never ends, so these have to
    // be refused before they are read. As a C string, the last path would be cut at its zero
    // character and name good.mp4, which exists by then: the row above writes it, and rows are
    // made in order.
    const KRB::UTF16String paths[] = {
        mFolder.Path("missing.mp4"),
        mFolder.WriteFile("empty.mp4"),
        mFolder.WriteFile("empty.tga"),
        mFolder.WriteFile("text.mp4", std::string(5000, 'x')),
        mFolder.WriteFile("huge.bmp", huge),
        mFolder.WriteFileOfSize("zeros.mov", std::uint64_t{1} << 36),
        mFolder.MakeFolder("folder.mp4"),
        mFolder.MakePipe("pipe.mp4"),
        mFolder.MakeLink("device.mp4", "/dev/zero"),
        mFolder.MakeLink("loop.mp4", "loop.mp4"),
        u"file:" + Clip("good.mp4"),
        mFolder.Path("good.mp4") + u"\0.mp4"s,
    };
    // Media libraries like to log to stderr. Whatever arrives there during the loop fails the
    // test.
    testing::internal::CaptureStderr();
    for (const auto& path : paths) {
        EXPECT_FALSE(ProbeMediaFile(path)) << vyrcore::ToUTF8(path);
        EXPECT_FALSE(FirstPicture(path));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(DecodingTest, APlaylistPosingAsAClipOpensNothingElse)
{
    Clip("secret.ts");
    const std::string secret = mFolder.NativePath("secret.ts");
    // Non-blocking, so that the read at the end returns at once when nothing is waiting. The watch
    // starts after the clip is written, since the writing opens it too.
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(inotify_add_watch(watch, secret.c_str(), IN_OPEN), 0);

    // An HLS playlist, an ffconcat list and an SDP description: formats that can tell a reader to
    // open something else. The first two name the watched clip, once by its full path and once by
    // its bare name beside the script.
    for (const std::string& script :
         {"#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:1,\n" + secret + "\n#EXT-X-ENDLIST\n",
          "ffconcat version 1.0\nfile secret.ts\n"s, "v=0\nc=IN IP4 127.0.0.1\nm=video 50000 RTP/AVP 96\n"s})
        EXPECT_FALSE(ProbeMediaFile(mFolder.WriteFile("clip.mp4", script)));

    inotify_event event{};
    // A negative result means that no event is waiting, so the clip wasn't opened.
    EXPECT_LT(read(watch, &event, sizeof event), 0);
    close(watch);
}

TEST_F(DecodingTest, DamageCostsAtMostThePicture)
{
    // Shared by the clips below and changed between them, so later ones keep the sound and paint
    // set here.
    ClipRecipe recipe{.mFrameCount = 20, .mPaint = kFourQuarters, .mSound = SoundRecipe{16'000}};
    for (const char* name : {"a.mp4", "a.mkv", "a.ts", "a.avi"})
        Clip(name, recipe);
    // Their streams' headers are read for the shape of their pixels.
    recipe.mPixelWidth = 64;
    recipe.mPixelHeight = 45;
    recipe.mIsShapeOnlyInStream = true;
    Clip("shape.mp4", recipe);
    recipe.mEncoder = "libx265";
    Clip("shape.mkv", recipe);
    recipe.mEncoder = "mpeg4";
    Clip("shape.avi", recipe);
    for (const char* name : {"a.png", "a.jpg", "a.tif"})
        WriteStill(mFolder.NativePath(name), 16, 16, kFourQuarters);

    // A fixed seed damages the same bytes in every run, so a failure can be repeated.
    std::mt19937 random(1);
    for (const char* name :
         {"a.mp4", "a.mkv", "a.ts", "a.avi", "shape.mp4", "shape.mkv", "shape.avi", "a.png", "a.jpg", "a.tif"}) {
        for (int round = 0; round < 30; ++round) {
            // Read afresh, so that damage doesn't add up from round to round. Round 7 overwrites
            // up to seven bytes. Every fifth round also cuts the file at a random length, and
            // round 0 does nothing but cut.
            std::string bytes = mFolder.ReadFile(name);
            for (int i = 0; i < round; ++i)
                bytes[random() % bytes.size()] = static_cast<char>(random());
            if (round % 5 == 0)
                bytes.resize(random() % bytes.size());
            const auto path = mFolder.WriteFile("damaged", bytes);
            const auto info = ProbeMediaFile(path);
            // Refusing a damaged file is fine. What is accepted has to pass the checks below.
            if (!info)
                continue;

            EXPECT_GE(info->mDuration, kTime_Zero);
            EXPECT_TRUE(!info->mVideo || info->mVideo->mFrameRate != kFrameRate_Zero);
            const auto video = VideoDecoder::Open(path, VideoDecoder::Threading::Single);
            // Goes to the start, the end and then back. A move may fail, but once it succeeds
            // there must be a picture.
            for (const double fraction : {0.0, 1.0, 0.4}) {
                if (video && video->MoveTo(info->mDuration * fraction)) {
                    EXPECT_TRUE(PictureOf(*video)) << name << round;
                }
            }
            const auto audio = QRW::AudioDecoder::Open(path, 8'000, info->mDuration * 0.5);
            // Reads from the middle until an empty block comes. Damage mustn't keep the sound from
            // ending, or the loop would never finish.
            while (audio && !audio->Read().empty()) {
            }
        }
    }
}

} // namespace
