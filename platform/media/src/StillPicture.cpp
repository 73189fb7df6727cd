#include "StillPicture.h"

#include "Bitmap.h"
#include "FileMemo.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string_view>

namespace vyrmedia {

/// What a packet's bytes hold on to until FFmpeg lets go of them.
struct StillHolding
{
    std::size_t mMappedSize = 0; ///< Of zeros that cost nothing where they were not written; none for a heap block.
};

namespace {

// The stills of all the decoders in the process share this much, so that a folder of large pictures costs no more
// than one of the largest.
constexpr std::uint64_t kStillBudget = std::uint64_t{1} << 30;

// A still that needs more than the whole allowance runs alone, up to this part of the machine's memory.
constexpr std::uint64_t kPartOfMemoryAlone = 4;

std::uint64_t GetMostAlone()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return kStillBudget;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) / kPartOfMemoryAlone;
}

// Room for the headers of nearly every picture, camera data and colour profiles included, at the start of the file or
// at its end, where some formats put their directory. Each worker reads at most this much at each end at a time,
// outside the allowance, so that learning a picture's layout seldom waits.
constexpr std::size_t kEndByteCount = 512 * 1024;

// Files are walked through a window, so that a file of millions of small pieces costs a call for each window, not one
// for each piece.
constexpr std::size_t kWindowSize = 64 * 1024;

/// Stills whose decoder refused them, so that each is refused before it is read the next time it is looked at.
FileMemo<bool>& GetRefusals()
{
    constexpr std::size_t kRemembered = kMebibyte;
    static auto& sRefusals = *new FileMemo<bool>(kRemembered);
    return sRefusals;
}

/// The layout of a picture, as its decoder asks for memory to hold it.
struct Layout
{
    int mWidth = 0;
    int mHeight = 0;
    AVPixelFormat mFormat = AV_PIX_FMT_NONE;
};

/// The most there is for a picture that FFmpeg can't size, which is one too large for any allowance.
std::uint64_t GetPictureByteCount(int width, int height, AVPixelFormat format)
{
    constexpr int kTightRows = 1;
    const int decoded = av_image_get_buffer_size(format, width, height, kTightRows);
    return decoded < 0 ? std::numeric_limits<std::uint64_t>::max() : static_cast<std::uint64_t>(decoded);
}

/// The scaler multiplies alpha in at full size, in a copy of its own.
std::uint64_t GetAlphaCopyByteCount(int width, int height, AVPixelFormat format)
{
    const AVPixFmtDescriptor* layout = av_pix_fmt_desc_get(format);
    const bool hasAlpha = layout && (layout->flags & AV_PIX_FMT_FLAG_ALPHA);
    return hasAlpha ? static_cast<std::uint64_t>(Bitmap::GetRowBytes(width)) * static_cast<std::uint64_t>(height) : 0;
}

std::uint64_t Sum(std::uint64_t a, std::uint64_t b)
{
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

/// A decoder that learns the picture's layout asks for its memory at once: that is all a trial needs to know.
int NoteLayoutAndRefuse(AVCodecContext* context, AVFrame* frame, int)
{
    *static_cast<std::optional<Layout>*>(context->opaque) =
        Layout{frame->width, frame->height, static_cast<AVPixelFormat>(frame->format)};
    return AVERROR_EXIT;
}

/// Fills the stream's parameters with what the decoder found out about the picture.
std::optional<Layout> FindLayout(AVStream& stream, const AVPacket* packet)
{
    const AVCodec* decoder = packet ? avcodec_find_decoder(stream.codecpar->codec_id) : nullptr;
    if (!decoder)
        return std::nullopt;
    const AVCodecContextPtr trial = MakeCodecContext(decoder);
    std::optional<Layout> layout;
    trial->opaque = &layout;
    trial->get_buffer2 = NoteLayoutAndRefuse;
    trial->max_pixels = Bitmap::kMaxPixels;
    const AVFramePtr picture = MakeAVFrame();
    if (avcodec_parameters_to_context(trial.get(), stream.codecpar) < 0 ||
        avcodec_open2(trial.get(), decoder, nullptr) < 0)
        return std::nullopt;
    if (avcodec_send_packet(trial.get(), packet) >= 0 && avcodec_send_packet(trial.get(), nullptr) >= 0 &&
        avcodec_receive_frame(trial.get(), picture.get()) >= 0)
        layout = Layout{picture->width, picture->height, static_cast<AVPixelFormat>(picture->format)};
    if (!layout || avcodec_parameters_from_context(stream.codecpar, trial.get()) < 0)
        return std::nullopt;
    return layout;
}

std::uint32_t ReadBigEndian(const std::uint8_t* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

/// Reads a file through a window that moves forward as it is asked for more.
class WindowReader
{
public:
    explicit WindowReader(const RegularFile& file)
        : mFile(file)
        , mFileSize(static_cast<std::int64_t>(file.GetStatus().mSize))
    {}

    std::int64_t GetFileSize() const { return mFileSize; }

    /// The bytes from `offset` on, at least `count` of them; null where the file ends before.
    const std::uint8_t* At(std::int64_t offset, std::size_t count)
    {
        if (offset < mStart || offset + static_cast<std::int64_t>(count) > mStart + std::ssize(mWindow)) {
            mStart = offset;
            mWindow.resize(std::max(kWindowSize, count));
            mWindow.resize(mFile.ReadAt(offset, mWindow));
        }
        if (offset + static_cast<std::int64_t>(count) > mStart + std::ssize(mWindow))
            return nullptr;
        return mWindow.data() + (offset - mStart);
    }

    /// Where the byte next comes at or after `offset`; the end of the file when it doesn't.
    std::int64_t Find(std::int64_t offset, std::uint8_t byte)
    {
        for (; offset < mFileSize; offset = mStart + std::ssize(mWindow)) {
            if (!At(offset, 1))
                break;
            const std::uint8_t* from = mWindow.data() + (offset - mStart);
            const std::size_t left = mWindow.size() - static_cast<std::size_t>(offset - mStart);
            if (const void* found = std::memchr(from, byte, left))
                return mStart + (static_cast<const std::uint8_t*>(found) - mWindow.data());
        }
        return mFileSize;
    }

private:
    const RegularFile& mFile;
    const std::int64_t mFileSize;
    std::vector<std::uint8_t> mWindow;
    std::int64_t mStart = 0;
};

/// The parts of a file that a picture is gathered from, in order, with those that touch made one.
class PieceList
{
public:
    // A picture in more pieces than this is not an honest file.
    static constexpr std::size_t kMostPieces = 64;

    using Piece = StillPicture::Piece;

    /// False once there are too many.
    bool Add(std::int64_t offset, std::int64_t size)
    {
        if (size <= 0)
            return true;
        if (!mPieces.empty() && mPieces.back().mOffset + static_cast<std::int64_t>(mPieces.back().mSize) == offset)
            mPieces.back().mSize += static_cast<std::size_t>(size);
        else if (mPieces.size() < kMostPieces)
            mPieces.push_back({offset, static_cast<std::size_t>(size)});
        else
            return false;
        return true;
    }

    std::uint64_t GetByteCount() const
    {
        std::uint64_t count = 0;
        for (const Piece& piece : mPieces)
            count += piece.mSize;
        return count;
    }

    StillPicture::Pieces Take() { return std::move(mPieces); }

private:
    StillPicture::Pieces mPieces;
};

// A PNG's decoder needs its header, the chunks that say how to show the pixels, and the pixels. Text, private chunks
// and whatever follows the end of the picture are never read, however large they claim to be.
constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::string_view kPngPictureChunks[] = {"IHDR", "PLTE", "tRNS", "gAMA", "cHRM", "sRGB",
                                                  "iCCP", "cICP", "sBIT", "pHYs", "IDAT", "IEND"};
constexpr std::string_view kPngEnd = "IEND";
constexpr std::size_t kPngChunkHeaderSize = 8;
constexpr std::size_t kPngChunkCrcSize = 4;
// A chunk's header is its length, then its type.
constexpr int kPngChunkLengthSize = 4;
constexpr std::size_t kPngChunkTypeSize = 4;
constexpr std::uint32_t kPngMostChunkSize = std::numeric_limits<std::int32_t>::max();

std::optional<PieceList> FindPngPieces(WindowReader& reader)
{
    PieceList pieces;
    pieces.Add(0, kPngSignature.size());
    for (std::int64_t offset = kPngSignature.size(); offset < reader.GetFileSize();) {
        const std::uint8_t* header = reader.At(offset, kPngChunkHeaderSize);
        if (!header)
            break;
        const std::uint32_t length = ReadBigEndian(header, kPngChunkLengthSize);
        if (length > kPngMostChunkSize)
            break;
        const std::string_view type(reinterpret_cast<const char*>(header) + kPngChunkLengthSize, kPngChunkTypeSize);
        const bool isEnd = type == kPngEnd;
        const bool isNeeded = std::ranges::count(kPngPictureChunks, type) != 0;
        const std::int64_t size = std::min<std::int64_t>(std::int64_t{length} + kPngChunkHeaderSize + kPngChunkCrcSize,
                                                         reader.GetFileSize() - offset);
        if (isNeeded && !pieces.Add(offset, size))
            return std::nullopt;
        offset += size;
        if (isEnd)
            break;
    }
    return pieces;
}

// A JPEG's decoder needs its tables, its frame, its scans and its end, and the segments that say how its colours are
// coded. Camera data, thumbnails, comments and the like, and whatever follows the end, are never read: orientation
// is read from the camera data apart.
constexpr std::uint8_t kJpegMarker = 0xFF;
constexpr std::uint8_t kJpegStart = 0xD8;
constexpr std::uint8_t kJpegEnd = 0xD9;
constexpr std::uint8_t kJpegScan = 0xDA;
constexpr std::uint8_t kJpegFirstRestart = 0xD0;
constexpr std::uint8_t kJpegLastRestart = 0xD7;
constexpr std::uint8_t kJpegFirstMarker = 0xC0;
constexpr std::uint8_t kJpegTemporary = 0x01;
constexpr std::uint8_t kJpegFirstApplication = 0xE0;
constexpr std::uint8_t kJpegLastApplication = 0xEF;
constexpr std::uint8_t kJpegJfif = 0xE0;
constexpr std::uint8_t kJpegAdobe = 0xEE; ///< Says whether the colours are transformed.
constexpr std::uint8_t kJpegComment = 0xFE;
constexpr std::size_t kJpegMarkerSize = 2;
constexpr std::size_t kJpegLengthSize = 2;

// FFmpeg's decoder wants a packet of at least a byte for each four blocks of 8 by 8 pixels before it sizes a picture:
// this much for the largest that a still may be.
constexpr std::uint64_t kJpegRoomToSize = (Bitmap::kMaxSide / 8) * (Bitmap::kMaxSide / 8) / 4;

// FFmpeg's decoder counts a packet's bits in an int, so it decodes nothing from this size on.
constexpr std::uint64_t kJpegMostBytes = (std::uint64_t{1} << 28) - AV_INPUT_BUFFER_PADDING_SIZE;

bool IsJpegSegmentNeeded(std::uint8_t marker)
{
    if (marker == kJpegComment)
        return false;
    if (marker >= kJpegFirstApplication && marker <= kJpegLastApplication)
        return marker == kJpegJfif || marker == kJpegAdobe;
    return true;
}

/// Also the bytes that precede the first scan, which tell the layout by themselves.
std::optional<PieceList> FindJpegPieces(WindowReader& reader, std::uint64_t& headByteCount)
{
    const std::uint8_t* start = reader.At(0, kJpegMarkerSize);
    if (!start || start[0] != kJpegMarker || start[1] != kJpegStart)
        return std::nullopt;
    PieceList pieces;
    pieces.Add(0, kJpegMarkerSize);
    for (std::int64_t offset = kJpegMarkerSize; offset < reader.GetFileSize();) {
        // The window moves on as the file is read, so what it holds is taken first.
        const std::uint8_t* marker = reader.At(offset, kJpegMarkerSize);
        if (!marker || marker[0] != kJpegMarker)
            break;
        const std::uint8_t code = marker[1];
        if (code == kJpegMarker) { // Fill.
            ++offset;
            continue;
        }
        if (code == kJpegEnd) {
            pieces.Add(offset, kJpegMarkerSize);
            break;
        }
        if (code == kJpegTemporary || (code >= kJpegFirstRestart && code <= kJpegLastRestart)) {
            offset += kJpegMarkerSize;
            continue;
        }
        const std::uint8_t* length = reader.At(offset + kJpegMarkerSize, kJpegLengthSize);
        if (!length)
            break;
        std::int64_t end = offset + kJpegMarkerSize + ReadBigEndian(length, kJpegLengthSize);
        if (code == kJpegScan) {
            if (headByteCount == 0)
                headByteCount = pieces.GetByteCount();
            // The coded data runs on to the next marker but a restart. What follows a marker byte within it is below
            // the first marker: a stuffed zero, or the bits of a lossless picture.
            for (end = reader.Find(end, kJpegMarker); end < reader.GetFileSize();
                 end = reader.Find(end + 1, kJpegMarker)) {
                const std::uint8_t* next = reader.At(end, kJpegMarkerSize);
                if (!next)
                    break;
                const bool isRestart = next[1] >= kJpegFirstRestart && next[1] <= kJpegLastRestart;
                if (next[1] >= kJpegFirstMarker && next[1] != kJpegMarker && !isRestart)
                    break;
            }
        }
        end = std::min(end, reader.GetFileSize());
        if (IsJpegSegmentNeeded(code) && !pieces.Add(offset, end - offset))
            return std::nullopt;
        offset = end;
    }
    return pieces;
}

// A TIFF's directory may lie anywhere, with the values that don't fit in its entries wherever they point: the
// decoder sizes the picture from those alone.
constexpr std::uint32_t kTiffLittleEndian = 0x49492A00;
constexpr std::uint32_t kTiffBigEndian = 0x4D4D002A;
constexpr std::size_t kTiffHeaderSize = 8;
constexpr std::size_t kTiffEntrySize = 12;
constexpr std::size_t kTiffInlineSize = 4;
// The widths of a TIFF's short and long numbers, and where the fields lie: the header's offset of the first directory,
// and each entry's type, count and value or offset, after its tag.
constexpr int kTiffShortSize = 2;
constexpr int kTiffLongSize = 4;
constexpr std::size_t kTiffFirstDirectoryAt = 4;
constexpr std::size_t kTiffEntryTypeAt = 2;
constexpr std::size_t kTiffEntryCountAt = 4;
constexpr std::size_t kTiffEntryValueAt = 8;
constexpr std::size_t kTiffMostEntries = 1024;
// The offsets and sizes of the strips of the largest pictures take some megabytes.
constexpr std::uint64_t kTiffMostDirectoryBytes = 16 << 20;

std::uint32_t ReadTiffNumber(const std::uint8_t* bytes, int count, bool isBigEndian)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= std::uint32_t{bytes[isBigEndian ? i : count - 1 - i]} << (8 * (count - 1 - i));
    return value;
}

std::size_t GetTiffTypeSize(std::uint32_t type)
{
    constexpr std::size_t kSizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
    return type < std::size(kSizes) ? kSizes[type] : 0;
}

/// The first directory and the values that it points to; nothing for a file that is not a TIFF.
StillPicture::Pieces FindTiffDirectory(WindowReader& reader)
{
    const std::uint8_t* header = reader.At(0, kTiffHeaderSize);
    const std::uint32_t magic = header ? ReadBigEndian(header, kTiffLongSize) : 0;
    if (magic != kTiffLittleEndian && magic != kTiffBigEndian)
        return {};
    const bool isBig = magic == kTiffBigEndian;
    const std::int64_t directory = ReadTiffNumber(header + kTiffFirstDirectoryAt, kTiffLongSize, isBig);
    const std::uint8_t* countBytes = reader.At(directory, kTiffShortSize);
    if (!countBytes)
        return {};
    const std::size_t count =
        std::min<std::size_t>(ReadTiffNumber(countBytes, kTiffShortSize, isBig), kTiffMostEntries);
    const std::size_t directorySize = kTiffShortSize + count * kTiffEntrySize + kTiffInlineSize;
    StillPicture::Pieces pieces{{directory, directorySize}};
    std::uint64_t total = directorySize;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* entry =
            reader.At(directory + kTiffShortSize + static_cast<std::int64_t>(i * kTiffEntrySize), kTiffEntrySize);
        if (!entry)
            break;
        const std::uint64_t size =
            std::uint64_t{GetTiffTypeSize(ReadTiffNumber(entry + kTiffEntryTypeAt, kTiffShortSize, isBig))} *
            ReadTiffNumber(entry + kTiffEntryCountAt, kTiffLongSize, isBig);
        if (size <= kTiffInlineSize)
            continue;
        if ((total += size) > kTiffMostDirectoryBytes)
            break;
        pieces.push_back(
            {ReadTiffNumber(entry + kTiffEntryValueAt, kTiffLongSize, isBig), static_cast<std::size_t>(size)});
    }
    return pieces;
}

std::size_t ReadFully(const RegularFile& file, std::int64_t offset, std::span<std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t read = file.ReadAt(offset + static_cast<std::int64_t>(done), bytes.subspan(done));
        if (read == 0)
            break;
        done += read;
    }
    return done;
}

void FreeHolding(void* opaque, std::uint8_t* bytes)
{
    const std::unique_ptr<StillHolding> holding(static_cast<StillHolding*>(opaque));
    if (holding->mMappedSize > 0)
        UnmapZeros(bytes, holding->mMappedSize);
    else
        av_free(bytes);
}

/// What the decoder copies of the packet, for as long as it lives.
std::uint64_t GetDecoderCopies(AVCodecID codec)
{
    return codec == AV_CODEC_ID_MJPEG ? 1 : 0;
}

} // namespace

bool LearnLayout(AVStream& stream, const AVPacket& packet)
{
    return FindLayout(stream, &packet).has_value();
}

MemoryBudget& GetStillBudget()
{
    static auto& sBudget = *new MemoryBudget(kStillBudget, GetMostAlone());
    return sBudget;
}

std::uint64_t GetCanvasCost(AVCodecID codec, int width, int height, AVPixelFormat format)
{
    // GIF's decoder keeps the canvas and a copy of it for the parts that a picture restores; that of animated PNGs
    // keeps the picture before as well, and the canvas beneath the one it blends.
    const std::uint64_t kept = codec == AV_CODEC_ID_APNG ? 3 : 2;
    const std::uint64_t picture = GetPictureByteCount(width, height, format);
    if (picture == std::numeric_limits<std::uint64_t>::max() || picture > std::numeric_limits<std::uint32_t>::max())
        return std::numeric_limits<std::uint64_t>::max();
    return Sum(kept * picture, GetAlphaCopyByteCount(width, height, format));
}

StillPicture::StillPicture(Pieces pieces, std::uint64_t byteCount)
    : mPieces(std::move(pieces))
    , mByteCount(byteCount)
{}

std::optional<StillPicture> StillPicture::Find(const RegularFile& file, AVStream& stream)
{
    if (GetRefusals().Find(file.GetPath(), file.GetStatus()))
        return std::nullopt;
    const auto refuse = [&] {
        Refuse(file);
        return std::nullopt;
    };
    const AVCodecID codec = stream.codecpar->codec_id;
    std::optional<Map> map = FindPieces(file, codec);
    if (!map)
        return refuse();
    std::uint64_t byteCount = 0;
    for (const Piece& piece : map->mPieces)
        byteCount += piece.mSize;
    const bool isTooLongForDecoder = codec == AV_CODEC_ID_MJPEG && byteCount >= kJpegMostBytes;
    if (byteCount == 0 || isTooLongForDecoder || !GetStillBudget().CanEverHold(byteCount))
        return refuse();

    StillPicture still(std::move(map->mPieces), byteCount);
    const std::optional<Layout> layout = FindLayout(stream, still.GatherLayout(file, *map).get());
    if (!layout)
        return refuse();

    // The packet and what the decoder copies of it go before the picture is shown, at full size for its alpha.
    const std::uint64_t decoded = GetPictureByteCount(layout->mWidth, layout->mHeight, layout->mFormat);
    const std::uint64_t reading = Sum(Sum(byteCount, GetDecoderCopies(codec) * byteCount), decoded);
    const std::uint64_t showing = Sum(decoded, GetAlphaCopyByteCount(layout->mWidth, layout->mHeight, layout->mFormat));
    still.mCost = std::max(reading, showing);
    if (!GetStillBudget().CanEverHold(still.mCost))
        return refuse();
    return still;
}

void StillPicture::Refuse(const RegularFile& file)
{
    GetRefusals().Remember(file.GetPath(), file.GetStatus(), true);
}

AVPacketPtr StillPicture::Read(const RegularFile& file) const
{
    AVPacketPtr packet = Gather(file);
    if (packet)
        packet->flags |= AV_PKT_FLAG_KEY;
    return packet;
}

std::optional<StillPicture::Map> StillPicture::FindPieces(const RegularFile& file, AVCodecID codec)
{
    WindowReader reader(file);
    const auto toPieces = [](PieceList list) { return list.Take(); };
    if (codec == AV_CODEC_ID_PNG) {
        auto list = FindPngPieces(reader);
        return list ? std::optional(Map{.mPieces = toPieces(*std::move(list))}) : std::nullopt;
    }
    if (codec == AV_CODEC_ID_MJPEG) {
        std::uint64_t head = 0;
        auto list = FindJpegPieces(reader, head);
        return list ? std::optional(Map{.mPieces = toPieces(*std::move(list)), .mHeadByteCount = head}) : std::nullopt;
    }
    const auto fileSize = static_cast<std::size_t>(reader.GetFileSize());
    return Map{.mPieces = {{0, fileSize}},
               .mDirectory = codec == AV_CODEC_ID_TIFF ? FindTiffDirectory(reader) : Pieces{}};
}

AVPacketPtr StillPicture::Gather(const RegularFile& file) const
{
    auto packet = Allocate(std::make_unique<StillHolding>(), mByteCount);
    return packet && Fill(file, *packet, 0, mByteCount) ? std::move(packet) : nullptr;
}

AVPacketPtr StillPicture::GatherLayout(const RegularFile& file, const Map& map) const
{
    if (map.mHeadByteCount > 0) {
        // What precedes the pixels, with room for them, ended there.
        const std::uint8_t end[] = {kJpegMarker, kJpegEnd};
        const std::uint64_t size = std::min(mByteCount, map.mHeadByteCount + kJpegRoomToSize) + sizeof end;
        auto packet = Allocate(std::make_unique<StillHolding>(), size);
        if (!packet || !Fill(file, *packet, 0, map.mHeadByteCount))
            return nullptr;
        std::memset(packet->data + map.mHeadByteCount, 0, size - map.mHeadByteCount);
        std::memcpy(packet->data + size - sizeof end, end, sizeof end);
        return packet;
    }
    if (mByteCount <= 2 * kEndByteCount)
        return Gather(file);
    auto packet =
        Allocate(std::make_unique<StillHolding>(StillHolding{mByteCount + AV_INPUT_BUFFER_PADDING_SIZE}), mByteCount);
    if (!packet || !Fill(file, *packet, 0, std::min<std::uint64_t>(kEndByteCount, mByteCount)) ||
        !Fill(file, *packet, mByteCount - std::min<std::uint64_t>(kEndByteCount, mByteCount), mByteCount))
        return nullptr;
    // Only a file read whole has a directory, so its offsets are those of the packet.
    for (const Piece& piece : map.mDirectory) {
        const auto from = static_cast<std::uint64_t>(piece.mOffset);
        if (from < mByteCount)
            Fill(file, *packet, from, std::min<std::uint64_t>(from + piece.mSize, mByteCount));
    }
    return packet;
}

AVPacketPtr StillPicture::Allocate(std::unique_ptr<StillHolding> holding, std::uint64_t byteCount) const
{
    AVPacketPtr packet = MakePacket();
    const std::size_t size = byteCount + AV_INPUT_BUFFER_PADDING_SIZE;
    auto* bytes = holding->mMappedSize > 0 ? MapZeros(size) : static_cast<std::uint8_t*>(av_malloc(size));
    if (!bytes)
        return nullptr;
    std::memset(bytes + byteCount, 0, AV_INPUT_BUFFER_PADDING_SIZE);
    packet->buf = av_buffer_create(bytes, size, FreeHolding, holding.get(), 0);
    if (!packet->buf) {
        FreeHolding(holding.release(), bytes);
        return nullptr;
    }
    holding.release();
    packet->data = bytes;
    packet->size = static_cast<int>(byteCount);
    return packet;
}

bool StillPicture::Fill(const RegularFile& file, AVPacket& packet, std::uint64_t from, std::uint64_t to) const
{
    std::uint64_t pieceStart = 0;
    for (const Piece& piece : mPieces) {
        const std::uint64_t start = std::max(from, pieceStart);
        const std::uint64_t end = std::min(to, pieceStart + piece.mSize);
        if (start < end) {
            const auto count = static_cast<std::size_t>(end - start);
            const auto offset = piece.mOffset + static_cast<std::int64_t>(start - pieceStart);
            if (ReadFully(file, offset, {packet.data + start, count}) != count)
                return false;
        }
        pieceStart += piece.mSize;
    }
    return true;
}

} // namespace vyrmedia
