#pragma once

#include "Libav.h"
#include "MemoryBudget.h"
#include "RegularFile.h"

#include <optional>
#include <vector>

namespace vyrmedia {

struct StillHolding;

/// Where the picture of a still lies in its file, and what it costs to decode.
///
/// A still's decoder takes the picture in one packet. All the stills of the process share one allowance of memory:
/// a read takes a share for the packet and the picture that it decodes to, waiting while the rest is taken, and the
/// share goes back once FFmpeg has let go of the last reference to the packet. So the allowance is held only while
/// a read or a decode runs, and nothing of a still stays in memory but the decoded picture.
class StillPicture
{
public:
    /// Learns the size and layout of the picture into the stream's parameters, without decoding any pixels. Nothing
    /// when the file holds no such picture, or one that would cost more than the whole allowance. It reads the start
    /// and the end of the picture, and the whole only when a decoder can't tell the layout from those: the only case
    /// in which it may wait for the allowance, and then only for the reads and decodes under way.
    static std::optional<StillPicture> Find(const RegularFile& file, AVStream& stream);

    /// The whole picture with its share, once that is free: it waits for it, so no thread of the clips' renders nor
    /// the user-interface thread may call it. Null when the file no longer holds it.
    AVPacketPtr Read(const RegularFile& file) const;

private:
    struct Piece
    {
        std::int64_t mOffset = 0;
        std::size_t mSize = 0;
    };
    using Pieces = std::vector<Piece>;

    StillPicture(Pieces pieces, std::uint64_t byteCount);

    static std::optional<Pieces> FindPieces(const RegularFile& file, AVCodecID codec);

    /// The whole picture, which only a share may pay for unless it is small.
    AVPacketPtr Gather(const RegularFile& file, std::optional<MemoryBudget::Share> share) const;
    /// The picture at its full size, but for its middle, which costs no memory and reads as zeros.
    AVPacketPtr GatherEnds(const RegularFile& file) const;
    AVPacketPtr Allocate(std::unique_ptr<StillHolding> holding) const;
    bool Fill(const RegularFile& file, AVPacket& packet, std::uint64_t from, std::uint64_t to) const;

    Pieces mPieces;
    std::uint64_t mByteCount = 0;
    std::uint64_t mDecodedByteCount = 0;
};

} // namespace vyrmedia
