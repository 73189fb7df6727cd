/*
 * Keeps a bitmap as one compressed packet and restores it on demand. Pack chooses the codec, has
 * MakePicture lay the pixels out for it, and encodes a single frame; Unpack reverses this by the
 * codec stored with the packet. Each call makes its own codec context and Scaler, so calls share
 * no working state.
 */
#include "PackedBitmap.h"

#include "Scaler.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <cstring>

namespace vyrmedia {
namespace {

// Of 1 to 31. The loss can't be seen at the size of a thumbnail.
constexpr int kJpegQuantiser = 3;
constexpr int kFastestCompression = 1;

/// For a PNG the bytes are taken as they lie: it is lossless, so the order of the channels is nothing to it.
AVFramePtr MakePicture(const Bitmap& bitmap, AVCodecID codec)
{
    AVFramePtr picture = MakeAVFrame();
    picture->width = bitmap.GetWidth();
    picture->height = bitmap.GetHeight();
    // The PNG encoder takes RGBA but not BGRA, so the bitmap's bytes go in under the wrong name.
    // Unpack copies them out just as blindly, which restores the order; converting on one side
    // alone would swap red and blue.
    picture->format = codec == AV_CODEC_ID_PNG ? AV_PIX_FMT_RGBA : AV_PIX_FMT_YUVJ422P;
    picture->quality = kJpegQuantiser * FF_QP2LAMBDA;
    if (av_frame_get_buffer(picture.get(), 0) < 0)
        return nullptr;
    if (codec == AV_CODEC_ID_PNG)
        bitmap.CopyTo(picture->data[0], picture->linesize[0]);
    else if (!Scaler().FromBitmap(bitmap, *picture))
        return nullptr;
    return picture;
}

} // namespace

std::optional<PackedBitmap> PackedBitmap::Pack(const Bitmap& bitmap)
{
    const AVCodecID codec = bitmap.IsOpaque() ? AV_CODEC_ID_MJPEG : AV_CODEC_ID_PNG;
    const AVFramePtr picture = MakePicture(bitmap, codec);
    if (!picture)
        return std::nullopt;

    const AVCodecContextPtr encoder = MakeCodecContext(avcodec_find_encoder(codec));
    encoder->width = picture->width;
    encoder->height = picture->height;
    encoder->pix_fmt = static_cast<AVPixelFormat>(picture->format);
    encoder->time_base = {1, 1};
    // Without this flag the encoder would aim at a bit rate and ignore the quality that
    // MakePicture set on the frame.
    encoder->flags |= AV_CODEC_FLAG_QSCALE;
    encoder->compression_level = kFastestCompression;
    // Selects the standard Huffman tables instead of ones computed for each picture. PNG has no
    // such option, so the result is deliberately not checked.
    av_opt_set(encoder->priv_data, "huffman", "default", 0);

    const AVPacketPtr encoded = MakePacket();
    if (avcodec_open2(encoder.get(), nullptr, nullptr) < 0 || avcodec_send_frame(encoder.get(), picture.get()) < 0 ||
        avcodec_receive_packet(encoder.get(), encoded.get()) < 0)
        return std::nullopt;

    // The encoder's buffer is sized for the worst case.
    AVPacketPtr packet = MakePacket();
    // Allocates exactly the encoded size plus the zeroed padding that FFmpeg's decoders may read
    // past the end, which Unpack relies on.
    if (av_new_packet(packet.get(), encoded->size) < 0)
        return std::nullopt;
    std::memcpy(packet->data, encoded->data, static_cast<std::size_t>(encoded->size));
    return PackedBitmap(codec, std::move(packet));
}

Bitmap PackedBitmap::Unpack() const
{
    const AVCodecContextPtr decoder = MakeCodecContext(avcodec_find_decoder(mCodec));
    const AVFramePtr picture = MakeAVFrame();
    if (avcodec_open2(decoder.get(), nullptr, nullptr) < 0 || avcodec_send_packet(decoder.get(), mPacket.get()) < 0 ||
        avcodec_receive_frame(decoder.get(), picture.get()) < 0)
        return {};

    const KRB::ParamDimension size = KRB::SizeOf({0, 0, picture->width, picture->height});
    // The bytes are already in the bitmap's own layout, with alpha as it was when packed. Going
    // through ToBitmap would premultiply it a second time.
    if (mCodec == AV_CODEC_ID_PNG)
        return Bitmap::CopyOf(size, picture->data[0], picture->linesize[0]);
    return Scaler().ToBitmap(*picture, size, vyrmediatypes::RenderQuality::Draft);
}

} // namespace vyrmedia
