#include "StillPicture.h"

#include "Bitmap.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string_view>

namespace vyrmedia {

/// What a packet's bytes hold on to until FFmpeg lets go of them.
struct StillHolding
{
    std::optional<MemoryBudget::Share> mShare;
    std::size_t mMappedSize = 0; ///< Of zeros that cost nothing where they were not written; none for a heap block.
};

namespace {

// The stills of all the decoders in the process share this much, so that a folder of large pictures costs no more
// than one of the largest.
constexpr std::uint64_t kStillBudget = std::uint64_t{1} << 30;

MemoryBudget& GetStillBudget()
{
    static auto& sBudget = *new MemoryBudget(kStillBudget);
    return sBudget;
}

// Room for the headers of nearly every picture, camera data and colour profiles included, at the start of the file or
// at its end, where some formats put their directory. Each worker reads at most this much at each end at a time,
// outside the allowance, so that learning a picture's layout seldom waits.
constexpr std::size_t kEndByteCount = 512 * 1024;

/// The layout of a picture, as its decoder asks for memory to hold it.
struct Layout
{
    int mWidth = 0;
    int mHeight = 0;
    AVPixelFormat mFormat = AV_PIX_FMT_NONE;

    /// Of the picture, and of the copy at full size in which the scaler multiplies in its alpha, if it has any. The
    /// most there is for a picture that FFmpeg can't size, which is one too large for any allowance.
    std::uint64_t GetByteCount() const
    {
        constexpr int kTightRows = 1;
        const int decoded = av_image_get_buffer_size(mFormat, mWidth, mHeight, kTightRows);
        if (decoded < 0)
            return std::numeric_limits<std::uint64_t>::max();
        const AVPixFmtDescriptor* layout = av_pix_fmt_desc_get(mFormat);
        const bool hasAlpha = layout && (layout->flags & AV_PIX_FMT_FLAG_ALPHA);
        return static_cast<std::uint64_t>(decoded) +
               (hasAlpha ? static_cast<std::uint64_t>(Bitmap::GetRowBytes(mWidth)) * mHeight : 0);
    }
};

/// A decoder that learns the picture's layout asks for its memory at once: that is all a trial needs to know.
int NoteLayoutAndRefuse(AVCodecContext* context, AVFrame* frame, int)
{
    *static_cast<std::optional<Layout>*>(context->opaque) =
        Layout{frame->width, frame->height, static_cast<AVPixelFormat>(frame->format)};
    return AVERROR_EXIT;
}

/// Fills the stream's parameters with what the decoder found out about the picture.
std::optional<Layout> LearnLayout(AVStream& stream, const AVPacket* packet)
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

// A PNG's decoder needs its header, the chunks that say how to show the pixels, and the pixels. Text, private chunks
// and whatever follows the end of the picture are never read, however large they claim to be.
constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::string_view kPngPictureChunks[] = {"IHDR", "PLTE", "tRNS", "gAMA", "cHRM", "sRGB",
                                                  "iCCP", "cICP", "sBIT", "pHYs", "IDAT", "IEND"};
constexpr std::string_view kPngEnd = "IEND";
constexpr std::size_t kPngChunkHeaderSize = 8;
constexpr std::size_t kPngChunkCrcSize = 4;
constexpr std::uint32_t kPngMostChunkSize = std::numeric_limits<std::int32_t>::max();

// Each of those chunks comes once, but for the pixels, whose chunks follow each other: a picture in more pieces is
// not an honest PNG.
constexpr std::size_t kPngMostPieces = 64;

// Chunk headers are read through a window, so that a file of millions of empty chunks costs a call for each window,
// not one for each chunk.
constexpr std::size_t kPngWindowSize = 64 * 1024;

class PngChunkReader
{
public:
    explicit PngChunkReader(const RegularFile& file)
        : mFile(file)
        , mFileSize(static_cast<std::int64_t>(file.GetStatus().mSize))
    {}

    struct Chunk
    {
        std::string_view mType;
        std::int64_t mOffset = 0;
        std::int64_t mSize = 0; ///< Of the whole chunk, cut short at the end of the file.
    };

    /// Nothing at the end of the file, or at a length that no chunk can have.
    std::optional<Chunk> ReadAt(std::int64_t offset)
    {
        if (offset < mWindowStart || offset + kPngChunkHeaderSize > mWindowStart + mWindow.size()) {
            mWindowStart = offset;
            mWindow.resize(kPngWindowSize);
            mWindow.resize(mFile.ReadAt(offset, mWindow));
        }
        if (offset + kPngChunkHeaderSize > mWindowStart + mWindow.size())
            return std::nullopt;
        const std::uint8_t* header = mWindow.data() + (offset - mWindowStart);
        const std::uint32_t length = std::uint32_t{header[0]} << 24 | std::uint32_t{header[1]} << 16 |
                                     std::uint32_t{header[2]} << 8 | std::uint32_t{header[3]};
        if (length > kPngMostChunkSize)
            return std::nullopt;
        std::memcpy(mType.data(), header + 4, mType.size());
        const std::int64_t size = std::int64_t{length} + kPngChunkHeaderSize + kPngChunkCrcSize;
        return Chunk{{mType.data(), mType.size()}, offset, std::min(size, mFileSize - offset)};
    }

private:
    const RegularFile& mFile;
    const std::int64_t mFileSize;
    std::vector<std::uint8_t> mWindow;
    std::int64_t mWindowStart = 0;
    std::array<char, 4> mType{};
};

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

} // namespace

StillPicture::StillPicture(Pieces pieces, std::uint64_t byteCount)
    : mPieces(std::move(pieces))
    , mByteCount(byteCount)
{}

std::optional<StillPicture> StillPicture::Find(const RegularFile& file, AVStream& stream)
{
    std::optional<Pieces> pieces = FindPieces(file, stream.codecpar->codec_id);
    if (!pieces)
        return std::nullopt;
    std::uint64_t byteCount = 0;
    for (const Piece& piece : *pieces)
        byteCount += piece.mSize;
    if (byteCount == 0 || !GetStillBudget().CanEverHold(byteCount))
        return std::nullopt;

    StillPicture still(*std::move(pieces), byteCount);
    std::optional<Layout> layout = LearnLayout(stream, still.GatherEnds(file).get());
    if (!layout && byteCount > 2 * kEndByteCount)
        layout = LearnLayout(stream, still.Gather(file, GetStillBudget().Take(byteCount)).get());
    if (!layout)
        return std::nullopt;
    still.mDecodedByteCount = layout->GetByteCount();
    if (!GetStillBudget().CanEverHold(still.mDecodedByteCount) ||
        !GetStillBudget().CanEverHold(byteCount + still.mDecodedByteCount))
        return std::nullopt;
    return still;
}

AVPacketPtr StillPicture::Read(const RegularFile& file) const
{
    AVPacketPtr packet = Gather(file, GetStillBudget().Take(mByteCount + mDecodedByteCount));
    if (packet)
        packet->flags |= AV_PKT_FLAG_KEY;
    return packet;
}

std::optional<StillPicture::Pieces> StillPicture::FindPieces(const RegularFile& file, AVCodecID codec)
{
    const std::int64_t fileSize = static_cast<std::int64_t>(file.GetStatus().mSize);
    if (codec != AV_CODEC_ID_PNG)
        return Pieces{{0, static_cast<std::size_t>(fileSize)}};

    Pieces pieces{{0, kPngSignature.size()}};
    PngChunkReader reader(file);
    for (std::int64_t offset = kPngSignature.size(); offset < fileSize;) {
        const auto chunk = reader.ReadAt(offset);
        if (!chunk)
            break;
        offset += chunk->mSize;
        if (std::ranges::count(kPngPictureChunks, chunk->mType) == 0)
            continue;
        const auto size = static_cast<std::size_t>(chunk->mSize);
        if (Piece& last = pieces.back(); last.mOffset + static_cast<std::int64_t>(last.mSize) == chunk->mOffset)
            last.mSize += size;
        else if (pieces.size() < kPngMostPieces)
            pieces.push_back({chunk->mOffset, size});
        else
            return std::nullopt;
        if (chunk->mType == kPngEnd)
            break;
    }
    return pieces;
}

AVPacketPtr StillPicture::Gather(const RegularFile& file, std::optional<MemoryBudget::Share> share) const
{
    if (!share && mByteCount > 2 * kEndByteCount)
        return nullptr;
    auto packet = Allocate(std::make_unique<StillHolding>(StillHolding{.mShare = std::move(share)}));
    return packet && Fill(file, *packet, 0, mByteCount) ? std::move(packet) : nullptr;
}

AVPacketPtr StillPicture::GatherEnds(const RegularFile& file) const
{
    if (mByteCount <= 2 * kEndByteCount)
        return Gather(file, {});
    auto packet = Allocate(
        std::make_unique<StillHolding>(StillHolding{.mMappedSize = mByteCount + AV_INPUT_BUFFER_PADDING_SIZE}));
    return packet && Fill(file, *packet, 0, kEndByteCount) &&
                   Fill(file, *packet, mByteCount - kEndByteCount, mByteCount)
               ? std::move(packet)
               : nullptr;
}

AVPacketPtr StillPicture::Allocate(std::unique_ptr<StillHolding> holding) const
{
    AVPacketPtr packet = MakePacket();
    const std::size_t size = mByteCount + AV_INPUT_BUFFER_PADDING_SIZE;
    auto* bytes = holding->mMappedSize > 0 ? MapZeros(size) : static_cast<std::uint8_t*>(av_malloc(size));
    if (!bytes)
        return nullptr;
    std::memset(bytes + mByteCount, 0, AV_INPUT_BUFFER_PADDING_SIZE);
    packet->buf = av_buffer_create(bytes, size, FreeHolding, holding.get(), 0);
    if (!packet->buf) {
        FreeHolding(holding.release(), bytes);
        return nullptr;
    }
    holding.release();
    packet->data = bytes;
    packet->size = static_cast<int>(mByteCount);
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
