#pragma once

#include "Libav.h"
#include "Orientation.h"
#include "RegularFile.h"
#include "StillPicture.h"

#include <QRW/MediaFile.h>

namespace vyrmedia {

/// An open media file and what it holds.
///
/// FFmpeg is never told the file's name and can open nothing: it reads through a descriptor of ours, and only in
/// formats that hold their own media. So no name is taken for a protocol or a pattern, and no playlist is followed.
class Container
{
public:
    /// Null for what `QRW::ProbeMediaFile` refuses.
    static std::unique_ptr<Container> Open(const KRB::UTF16String& path);

    const QRW::MediaFileInfo& GetInfo() const { return mInfo; }
    const Orientation& GetOrientation() const { return mOrientation; }
    AVFormatContext& GetFormat() const { return *mFormat; }

    /// Null when there is none.
    AVStream* GetVideoStream() const { return mVideo; }
    AVStream* GetAudioStream() const { return mAudio; }

    /// The next packet, of any stream. A still has one, its picture, and nothing after it is read; it comes again
    /// after each seek, read anew. A still, and the render of an animation that its decoder draws on a canvas, take
    /// their share of the allowance for stills with their first packet, and may wait for it.
    bool ReadPacket(AVPacket& packet);

    /// Its picture is refused from now on, for as long as the file is unchanged, without being read again.
    void RefuseStill() const { StillPicture::Refuse(mFile); }

    /// Gives back a player's share of a still, once its decoder has let go of the picture's packet and all it made of
    /// it. A render's share goes with the container.
    void LetStillGo();

    /// To a key frame at or before the time stamp of the stream.
    bool SeekBefore(const AVStream& stream, std::int64_t timeStamp);

private:
    struct FreeInput
    {
        void operator()(AVIOContext* input) const;
    };

    explicit Container(const KRB::UTF16String& path);

    static int Read(void* self, std::uint8_t* bytes, int count);
    static std::int64_t Seek(void* self, std::int64_t offset, int whence);

    bool ReadHeader();
    /// A single picture in one of the formats of stills, with no index or frame count of its own.
    bool IsPiped() const;
    bool IsStill() const;
    bool ReadStill();
    void ChooseStreams();
    bool IsHeaderEnough() const;
    bool IsCountedByReading() const;
    /// GIF's and animated PNG's decoders draw each picture on a canvas of the whole picture's size.
    bool IsDrawnOnCanvas() const;
    /// Learns the canvas's layout from the first picture's header, so that examining the streams decodes nothing.
    bool PriceCanvas();
    /// Reads every packet to learn the video's duration and count, then goes back to the start; once for each file.
    /// False when it was told to stop on the way.
    bool CountPictures();
    std::int64_t GetVideoStart() const;
    /// Back to the first packet, after the header has been read on past it.
    void Rewind();
    /// For a container that doesn't give the pixel shape, from the stream's own headers.
    void FindPixelShapeInStream();
    void ExamineStreams();
    vyrmediatypes::TickTime MeasureDuration() const;
    bool Describe();

    RegularFile mFile;
    std::int64_t mPosition = 0;
    std::unique_ptr<AVIOContext, FreeInput> mInput;
    std::unique_ptr<AVFormatContext, FreeByAddress<avformat_close_input>> mFormat;
    AVStream* mVideo = nullptr;
    AVStream* mAudio = nullptr;
    std::optional<StillPicture> mStill; ///< Found by `ReadStill`, and read again for each packet.
    bool mIsStillTaken = false;
    std::uint64_t mCost = 0; ///< Of the still or the canvas, in the allowance for stills.
    std::optional<MemoryBudget::Share> mShare;
    bool mIsGivenUp = false; ///< No share came for it.
    QRW::MediaFileInfo mInfo;
    Orientation mOrientation;
};

} // namespace vyrmedia
