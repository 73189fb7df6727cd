#pragma once

#include "Libav.h"
#include "MemoryBudget.h"
#include "RegularFile.h"

#include <optional>
#include <vector>

namespace vyrmedia {

struct StillHolding;

/// The allowance of memory that every still of the process shares, and the pictures that animated GIFs and PNGs
/// draw on while they are decoded.
MemoryBudget& GetStillBudget();

/// What a decoder that keeps a canvas of the picture's size costs while it decodes, and what showing its picture costs
/// after: for the canvas and the pictures that it keeps, and the copy at full size in which alpha is multiplied in.
/// The most there is for a layout that FFmpeg can't size, which no allowance holds.
std::uint64_t GetCanvasCost(AVCodecID codec, int width, int height, AVPixelFormat format);

/// Learns the size and layout of a picture into the stream's parameters from its packet, without decoding its pixels.
bool LearnLayout(AVStream& stream, const AVPacket& packet);

/// Where the picture of a still lies in its file, and what it costs to decode.
///
/// A still's decoder takes the picture in one packet. All the stills of the process share one allowance of memory:
/// the reader of a still takes a share for the packet, what the decoder copies of it, and the picture that it
/// decodes to, waiting while the rest is taken, and holds it until the picture has been shown. So the allowance is
/// held only while a read or a decode runs, and nothing of a still stays in memory but the shown picture.
class StillPicture
{
public:
    /// Of a file.
    struct Piece
    {
        std::int64_t mOffset = 0;
        std::size_t mSize = 0;
    };
    using Pieces = std::vector<Piece>;

    /// Learns the size and layout of the picture into the stream's parameters, without decoding any pixels or reading
    /// them into memory, and never waiting. Nothing when the file holds no such picture, one that FFmpeg can't decode,
    /// or one that would cost more than any still may hold.
    static std::optional<StillPicture> Find(const RegularFile& file, AVStream& stream);

    /// Remembers that the file's picture was found not to decode, so that it is refused the next time it is looked
    /// at, before it is read, for as long as the file is unchanged.
    static void Refuse(const RegularFile& file);

    /// What reading and showing the picture cost at most, at any one time.
    std::uint64_t GetCost() const { return mCost; }

    /// The whole picture. Its reader holds its share. Null when the file no longer holds it.
    AVPacketPtr Read(const RegularFile& file) const;

private:
    /// Where the picture lies, and which parts of it tell its layout.
    struct Map
    {
        Pieces mPieces;
        Pieces mDirectory;                ///< Within the gathered picture; beyond both of its ends.
        std::uint64_t mHeadByteCount = 0; ///< What precedes the pixels, when that alone tells the layout.
    };

    StillPicture(Pieces pieces, std::uint64_t byteCount);

    static std::optional<Map> FindPieces(const RegularFile& file, AVCodecID codec);

    AVPacketPtr Gather(const RegularFile& file) const;
    /// The picture at its full size, but for what tells its layout, which costs no memory and reads as zeros.
    AVPacketPtr GatherLayout(const RegularFile& file, const Map& map) const;
    AVPacketPtr Allocate(std::unique_ptr<StillHolding> holding, std::uint64_t size) const;
    bool Fill(const RegularFile& file, AVPacket& packet, std::uint64_t from, std::uint64_t to) const;

    Pieces mPieces;
    std::uint64_t mByteCount = 0;
    std::uint64_t mCost = 0;
};

} // namespace vyrmedia
