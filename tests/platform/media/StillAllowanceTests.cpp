#include "support/FramePixels.h"
#include "support/PeakMemory.h"

#include <QRW/VideoDecoder.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using namespace std::string_literals;
using namespace support;
using namespace vyrmediatypes;
using QRW::ProbeMediaFile;
using QRW::VideoDecoder;
using testing::Pointwise;

constexpr std::uint64_t kAllowance = std::uint64_t{1} << 30;
constexpr std::uint64_t kLittle = std::uint64_t{64} << 20;
// What the allowance holds at most, and the little that the decoders need besides.
constexpr std::uint64_t kAllowanceAndLittle = kAllowance + kLittle;

void Append(std::string& bytes, std::uint64_t value, int count, bool isBigEndian = false)
{
    for (int i = 0; i < count; ++i)
        bytes += static_cast<char>(value >> (8 * (isBigEndian ? count - 1 - i : i)));
}

/// A GIF of a single pixel at the top left of the canvas that its header claims.
std::string GifClaiming(int side)
{
    std::string gif = "GIF89a";
    Append(gif, side, 2);
    Append(gif, side, 2);
    gif += "\xF0\0\0"s
           "\0\0\0\xFF\xFF\xFF"s; // A table of two colours.
    gif += "\x2C\0\0\0\0\x01\0\x01\0\0"s
           "\x02\x02\x44\x01\0;"s; // One pixel of the first.
    return gif;
}

/// A 32-bit BMP whose pixels are zeros that take no room on the disk.
void WriteBmpOfZeros(const std::filesystem::path& path, int width, int height)
{
    constexpr std::uint32_t kPixelsAt = 54;
    const std::uint64_t pixels = std::uint64_t{static_cast<unsigned>(width)} * height * 4;
    std::string bmp = "BM";
    Append(bmp, kPixelsAt + pixels, 4);
    Append(bmp, 0, 4);
    Append(bmp, kPixelsAt, 4);
    Append(bmp, 40, 4);
    Append(bmp, width, 4);
    Append(bmp, height, 4);
    Append(bmp, 1, 2);
    Append(bmp, 32, 2);
    Append(bmp, 0, 4); // No compression.
    Append(bmp, pixels, 4);
    Append(bmp, 2835, 4);
    Append(bmp, 2835, 4);
    Append(bmp, 0, 8);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bmp;
    std::filesystem::resize_file(path, kPixelsAt + pixels);
}

class StillAllowanceTest : public testing::Test
{
protected:
    static TXV::VideoFrameRef FirstPicture(const KRB::UTF16String& path)
    {
        const auto decoder = VideoDecoder::Open(path, VideoDecoder::Threading::Single);
        if (!decoder || !(decoder->MoveToKeyFrameBefore(kTime_Zero) || decoder->MoveTo(kTime_Zero)))
            return {};
        return decoder->GetPicture({32, 32}, RenderQuality::Draft);
    }

    /// Each file's first picture, all of them at once, as the thumbnails of a folder are made.
    static std::vector<TXV::VideoFrameRef> FirstPicturesSideBySide(const std::vector<KRB::UTF16String>& paths)
    {
        std::vector<TXV::VideoFrameRef> pictures(paths.size());
        std::vector<std::jthread> decoders;
        decoders.reserve(paths.size());
        for (std::size_t i = 0; i < paths.size(); ++i)
            decoders.emplace_back([&, i] { pictures[i] = FirstPicture(paths[i]); });
        decoders.clear();
        return pictures;
    }

    static std::vector<bool> ProbeSideBySide(const std::vector<KRB::UTF16String>& paths)
    {
        std::vector<char> found(paths.size());
        std::vector<std::jthread> probes;
        probes.reserve(paths.size());
        for (std::size_t i = 0; i < paths.size(); ++i)
            probes.emplace_back([&, i] { found[i] = ProbeMediaFile(paths[i]).has_value(); });
        probes.clear();
        return {found.begin(), found.end()};
    }

    std::vector<KRB::UTF16String> Copies(const std::string& name, int count) const
    {
        std::vector<KRB::UTF16String> paths{mFolder.Path(name)};
        while (std::ssize(paths) < count) {
            const std::string copy = std::to_string(paths.size()) + name;
            std::filesystem::copy_file(mFolder.NativePath(name), mFolder.NativePath(copy));
            paths.push_back(mFolder.Path(copy));
        }
        return paths;
    }

    TemporaryFolder mFolder;
};

TEST_F(StillAllowanceTest, CanvasesOfGifsAndAnimatedPngsAreSizedWithoutDecodingAndShareTheAllowance)
{
    // A few bytes each, but the canvas that they claim takes 256 MB, and the decoder keeps a copy of it.
    constexpr int kCanvasSide = 8192;
    constexpr int kGifCount = 4;
    mFolder.WriteFile("claims.gif", GifClaiming(kCanvasSide));
    const auto gifs = Copies("claims.gif", kGifCount);
    {
        const PeakMemoryWatch watch;
        EXPECT_THAT(ProbeSideBySide(gifs), testing::Each(true));
        if (PeakMemoryWatch::kTellsWhatTheProgramHolds) {
            EXPECT_LT(watch.GetRise(), kLittle) << "the probes decode nothing";
        }
    }
    const auto info = ProbeMediaFile(gifs.front()).value();
    EXPECT_TRUE(info.mVideo->mIsStill);
    EXPECT_EQ(info.mVideo->mSize, (KRB::ParamDimension{kCanvasSide, kCanvasSide}));
    {
        const PeakMemoryWatch watch;
        for (const auto& picture : FirstPicturesSideBySide(gifs))
            EXPECT_TRUE(picture);
        if (PeakMemoryWatch::kTellsWhatTheProgramHolds) {
            EXPECT_LT(watch.GetRise(), kAllowanceAndLittle);
        }
    }

    // One picture each, so stills.
    constexpr int kPngSide = 8192;
    constexpr int kPngCount = 4;
    WriteClip(mFolder.NativePath("one.apng"),
              {.mWidth = kPngSide, .mHeight = kPngSide, .mFrameCount = 1, .mEncoder = "apng", .mFormat = "apng"});
    const auto pngs = Copies("one.apng", kPngCount);
    const auto png = ProbeMediaFile(pngs.front());
    ASSERT_TRUE(png && png->mVideo);
    EXPECT_TRUE(png->mVideo->mIsStill);
    const PeakMemoryWatch watch;
    for (const auto& picture : FirstPicturesSideBySide(pngs))
        EXPECT_THAT(ColorAt(picture), LooksLike(kClipRed));
    if (PeakMemoryWatch::kTellsWhatTheProgramHolds) {
        EXPECT_LT(watch.GetRise(), kAllowanceAndLittle);
    }
}

TEST_F(StillAllowanceTest, JpegsAreReadByTheSegmentsThatTheirPicturesNeed)
{
    WriteStill(mFolder.NativePath("plain.jpg"), 1920, 1080, kFourQuarters);
    const std::string plain = mFolder.ReadFile("plain.jpg");

    // A gigabyte of nothing after the end of the picture, as `truncate -s` leaves it.
    mFolder.WriteFile("padded.jpg", plain);
    std::filesystem::resize_file(mFolder.NativePath("padded.jpg"), 1'000'000'000);

    // Segments of camera data of 256 MB before the picture, each of zeros but for its header.
    constexpr std::uint64_t kLargestSegment = 65535;
    constexpr int kSegmentCount = 4096;
    {
        std::ofstream file(mFolder.NativePath("segments.jpg"), std::ios::binary | std::ios::trunc);
        file << plain.substr(0, 2);
        for (int i = 0; i < kSegmentCount; ++i) {
            file << "\xFF\xE1\xFF\xFF"s;
            file.seekp(static_cast<std::streamoff>(kLargestSegment - 2), std::ios::cur);
        }
        file << plain.substr(2);
    }

    const std::vector<KRB::UTF16String> paths{mFolder.Path("padded.jpg"), mFolder.Path("segments.jpg")};
    const PeakMemoryWatch watch;
    for (const auto& picture : FirstPicturesSideBySide(paths)) {
        ASSERT_TRUE(picture);
        EXPECT_THAT(QuartersOf(picture), Pointwise(LookAlike(), kFourColors));
    }
    if (PeakMemoryWatch::kTellsWhatTheProgramHolds) {
        EXPECT_LT(watch.GetRise(), kLittle);
    }
}

TEST_F(StillAllowanceTest, AJpegIsSizedFromItsHeadersAndOneTooLongForTheDecoderIsRefusedBeforeItIsRead)
{
    // Scans that run on for 200 MB and for 300 MB of zeros: FFmpeg decodes nothing from 256 MB on.
    WriteStill(mFolder.NativePath("plain.jpg"), 64, 36, kFourQuarters);
    const std::string plain = mFolder.ReadFile("plain.jpg");
    const std::size_t scan = plain.find("\xFF\xDA"s);
    const std::size_t scanData = scan + 2 + (std::uint8_t(plain[scan + 2]) << 8 | std::uint8_t(plain[scan + 3]));
    const auto withScanOf = [&](const std::string& name, std::uint64_t zeros) {
        {
            std::ofstream file(mFolder.NativePath(name), std::ios::binary | std::ios::trunc);
            file << plain.substr(0, scanData);
            file.seekp(static_cast<std::streamoff>(scanData + zeros));
            file << plain.substr(scanData);
        }
        return mFolder.Path(name);
    };
    const auto longScan = withScanOf("long.jpg", 200'000'000);
    const auto tooLong = withScanOf("too long.jpg", 300'000'000);

    const PeakMemoryWatch watch;
    const auto info = ProbeMediaFile(longScan);
    ASSERT_TRUE(info && info->mVideo);
    EXPECT_EQ(info->mVideo->mSize, (KRB::ParamDimension{64, 36}));
    EXPECT_FALSE(ProbeMediaFile(tooLong));
    EXPECT_FALSE(FirstPicture(tooLong));
    if (PeakMemoryWatch::kTellsWhatTheProgramHolds) {
        EXPECT_LT(watch.GetRise(), kLittle);
    }
}

TEST_F(StillAllowanceTest, LargePicturesWithinThePixelCapShowAtABoundedCost)
{
    const struct
    {
        const char* mName;
        std::function<void(const std::filesystem::path&)> mWrite;
        std::uint64_t mMostRise; ///< Of what is held at once.
    } cases[] = {
        // 361 MB of pixels, as many decoded, and as many again to multiply its alpha in: the file goes first.
        {"rgba.tif", [](const auto& path) { WriteTiffOfZeros(path, 9500, 9500, 4, 8); }, 800 << 20},
        {"bgra.bmp", [](const auto& path) { WriteBmpOfZeros(path, 9500, 9500); }, 800 << 20},
        // 600 MB of pixels and as many decoded, more than the allowance: it runs alone.
        {"rgb48.tif", [](const auto& path) { WriteTiffOfZeros(path, 10000, 10000, 3, 16); }, 1300 << 20},
    };
    for (const auto& still : cases) {
        SCOPED_TRACE(still.mName);
        still.mWrite(mFolder.NativePath(still.mName));
        const PeakMemoryWatch watch;
        ASSERT_TRUE(ProbeMediaFile(mFolder.Path(still.mName)));
        EXPECT_TRUE(FirstPicture(mFolder.Path(still.mName)));
        if (PeakMemoryWatch::kTellsWhatTheProgramHolds) {
            EXPECT_LT(watch.GetRise(), still.mMostRise);
        }
        std::filesystem::remove(mFolder.NativePath(still.mName));
    }
}

TEST_F(StillAllowanceTest, ATiffIsSizedFromItsDirectoryWhereverItLiesWithoutReadingItsPixels)
{
    // 792 MB each, with the directory in the middle.
    constexpr int kTiffCount = 8;
    std::vector<KRB::UTF16String> paths;
    for (int i = 0; i < kTiffCount; ++i) {
        const std::string name = std::to_string(i) + ".tif";
        WriteTiffOfZeros(mFolder.NativePath(name), 12000, 11000, 3, 16);
        paths.push_back(mFolder.Path(name));
    }
    const PeakMemoryWatch watch;
    EXPECT_THAT(ProbeSideBySide(paths), testing::Each(true));
    if (PeakMemoryWatch::kTellsWhatTheProgramHolds) {
        EXPECT_LT(watch.GetRise(), kLittle);
    }
    EXPECT_EQ(ProbeMediaFile(paths.front()).value().mVideo->mSize, (KRB::ParamDimension{12000, 11000}));
}

} // namespace
