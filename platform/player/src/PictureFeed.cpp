/*
 * Passes picture requests from the user-interface thread to a worker task and brings the decoded
 * pictures back. Request stores the newest order and Wake starts a task if none is running; Run
 * then takes orders until there are none left. Fulfil moves the decoder, and Deliver posts the
 * result to the main thread. Tasks and posted calls share ownership of the Worker, so it can
 * outlive the PictureFeed that made it.
 */
#include "PictureFeed.h"

#include "Workers.h"

#include <QRW/StopScope.h>
#include <QRW/VideoDecoder.h>

#include <algorithm>
#include <mutex>
#include <optional>

namespace vyrmediaui {

using vyrmediatypes::TickTime;

class PictureFeed::Worker : public std::enable_shared_from_this<Worker>
{
public:
    struct Order
    {
        TickTime mTime;
        KRB::ParamDimension mSize;

        friend bool operator==(const Order&, const Order&) = default;
    };

    Worker(KRB::UTF16String path, Receiver receive)
        : mPath(std::move(path))
        , mReceive(std::move(receive))
    {}

    void Request(const Order& order)
    {
        const std::scoped_lock lock(mMutex);
        // An order that no task has taken yet is simply overwritten.
        mNewest = order;
        Wake();
    }

    void Close()
    {
        // Needs no lock, since it is read and written on the user-interface thread only.
        // Deliveries already posted find it empty and do nothing.
        mReceive = nullptr;
        const std::scoped_lock lock(mMutex);
        mIsClosed = true;
        // Wakes a task even when no order is waiting, because the decoder is to be closed there.
        Wake();
    }

private:
    // The caller holds mMutex. At most one task runs at a time, which is why the decoder and its
    // companions need no lock.
    void Wake()
    {
        if (!std::exchange(mIsRunning, true))
            GetPlayerExecutor().CallAsynchronously([self = shared_from_this()] { self->Run(); });
    }

    void Run()
    {
        std::unique_lock lock(mMutex);
        while (mNewest && !mIsClosed) {
            const Order order = *std::exchange(mNewest, std::nullopt);
            lock.unlock();
            Fulfil(order);
            lock.lock();
        }
        // Cleared under the same lock as the loop's last test. A request therefore either is seen
        // by the loop or finds the flag false and starts a new task.
        mIsRunning = false;
        // Moved out so that the decoder is destroyed on this worker, after the unlock, and nobody
        // waits on the mutex meanwhile.
        const auto closing = mIsClosed ? std::move(mDecoder) : nullptr;
        lock.unlock();
    }

    bool IsClosed()
    {
        const std::scoped_lock lock(mMutex);
        return mIsClosed;
    }

    bool IsSuperseded()
    {
        const std::scoped_lock lock(mMutex);
        return mNewest || mIsClosed;
    }

    void Fulfil(const Order& order)
    {
        // Opening is tried once; after a failure every later order ends at the test below. Only
        // Close interrupts it, since a newer order would need the same decoder.
        if (!std::exchange(mHasTriedToOpen, true)) {
            const QRW::StopScope stop([this] { return IsClosed(); });
            mDecoder = QRW::VideoDecoder::Open(mPath, QRW::VideoDecoder::Threading::Parallel);
        }
        if (!mDecoder)
            return;

        if (!mDecoder->IsWithinReach(order.mTime) && mDecoder->MoveToKeyFrameBefore(order.mTime))
            DeliverIfNearer(order);

        // Tells a move that a newer order or Close broke off from one that arrived. What a
        // broken-off move reached is still shown if it is nearer.
        bool isCutShort = false;
        if (!mDecoder->MoveTo(order.mTime, [&] { return isCutShort = IsSuperseded(); }))
            return;
        if (isCutShort)
            DeliverIfNearer(order);
        else
            Deliver(order.mSize);
    }

    void DeliverIfNearer(const Order& order)
    {
        // The larger of the two differences is the absolute one. With 10 s wanted and 4 s on show,
        // a key frame at 8 s is delivered (2 < 6); with 9 s on show it isn't.
        const auto distance = [&](TickTime time) { return std::max(time - order.mTime, order.mTime - time); };
        if (!mDelivered || distance(mDecoder->GetTime()) < distance(mDelivered->mTime))
            Deliver(order.mSize);
    }

    void Deliver(KRB::ParamDimension size)
    {
        const Order current{mDecoder->GetTime(), size};
        // The same picture at the same size isn't sent twice, but a new size sends it again.
        if (std::exchange(mDelivered, current) == current)
            return;
        if (auto picture = mDecoder->GetPicture(size, vyrmediatypes::RenderQuality::Draft)) {
            vyrcore::threads::AsyncCallFromMainThread(
                [self = shared_from_this(), picture = std::move(picture), end = mDecoder->GetEndTime(), current] {
                    if (self->mReceive)
                        self->mReceive(picture, current.mTime, end);
                });
        }
    }

    const KRB::UTF16String mPath;
    Receiver mReceive; ///< User-interface thread only.

    std::mutex mMutex; ///< Guards the next three.
    std::optional<Order> mNewest;
    bool mIsRunning = false;
    bool mIsClosed = false;

    // These belong to whichever task is running.
    std::unique_ptr<QRW::VideoDecoder> mDecoder;
    bool mHasTriedToOpen = false;
    std::optional<Order> mDelivered;
};

PictureFeed::PictureFeed(KRB::UTF16String path, Receiver receive)
    : mWorker(std::make_shared<Worker>(std::move(path), std::move(receive)))
{}

PictureFeed::~PictureFeed()
{
    mWorker->Close();
}

void PictureFeed::Request(TickTime time, KRB::ParamDimension size)
{
    mWorker->Request({time, size});
}

} // namespace vyrmediaui
