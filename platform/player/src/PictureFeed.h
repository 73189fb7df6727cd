#pragma once

#include <TXV/VideoFrame.h>

#include <functional>
#include <memory>

namespace vyrmediaui {

/// Decodes a clip's pictures on a worker, with one decoder that stays open. User-interface thread only.
///
/// Only the newest request counts: it cuts short the one under way, and those in between are dropped. On the way to
/// the exact picture the feed hands out what it has, first the key frame, whenever that is nearer to the wanted time
/// than the picture on show. A worker is taken only while there is a request.
class PictureFeed
{
public:
    /// With the picture, when it starts and when the next one is due.
    using Receiver =
        std::function<void(TXV::VideoFrameRef picture, vyrmediatypes::TickTime start, vyrmediatypes::TickTime end)>;

    /// `receive` is called on the user-interface thread, and not after the feed has gone.
    PictureFeed(KRB::UTF16String path, Receiver receive);

    /// Doesn't wait: the decoder is closed on a worker.
    ~PictureFeed();

    PictureFeed(const PictureFeed&) = delete;
    PictureFeed& operator=(const PictureFeed&) = delete;

    void Request(vyrmediatypes::TickTime time, KRB::ParamDimension size);

private:
    class Worker;

    std::shared_ptr<Worker> mWorker;
};

} // namespace vyrmediaui
