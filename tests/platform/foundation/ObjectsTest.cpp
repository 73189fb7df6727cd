#include "OtherModule.h"
#include "support/Support.h"

#include <KRB/BatchOperation.h>
#include <vyrcore/Executor.h>

namespace {

using namespace KRB;
using namespace KRB::StationUtils;
using studio::sound::TakeMessage;
using support::MessageRecorder;
using vyrcore::threads::Lane;

/// Does something at each message.
class Reactor final : public Listener
{
public:
    Reactor(const ImmutableString& station, std::function<void()> reaction)
        : mReaction(std::move(reaction))
    {
        AddListener(station, this);
    }

private:
    void OnStationMessage(const Message&) override
    {
        const auto reaction = mReaction; // It may destroy this listener.
        reaction();
    }

    std::function<void()> mReaction;
};

TEST(Messages, AnIdentifierIsTheHashOfTheDecoratedNameInEveryModule)
{
    EXPECT_EQ(HashMessageTypeNameToMessageID("a"), 0xE40C292C);
    EXPECT_EQ(UpdateOperationProgressMessage::GetTypeID(),
              HashMessageTypeNameToMessageID(".?AVUpdateOperationProgressMessage@KRB@@"));

    const UniqueStation station;
    MessageRecorder recorder(station);
    studio::sound::BroadcastFromOtherModule(station, 7);
    EXPECT_THAT(recorder.GetTypeIDs(),
                testing::ElementsAre(HashMessageTypeNameToMessageID(".?AVTakeMessage@sound@studio@@")));
    EXPECT_EQ(recorder.Get<TakeMessage>().at(0).mTake, 7);
    EXPECT_EQ(recorder.Count<UpdateOperationProgressMessage>(), 0U);
}

TEST(Stations, ListenersHearOnceInOrderUntilTheyLeave)
{
    const UniqueStation other;
    std::string heard;
    Reactor a(kStation_DirectoryChange, [&] { heard += 'a'; });
    const Reactor b(kStation_DirectoryChange, [&] { heard += 'b'; });
    AddListener(kStation_DirectoryChange, &a);
    AddListener(other, &a);

    BroadcastMessage(kStation_DirectoryChange, TakeMessage(1));
    EXPECT_EQ(std::exchange(heard, ""), "ab");

    RemoveListener(kStation_DirectoryChange, &a);
    RemoveListener(kStation_DirectoryChange, &a);
    BroadcastMessage(kStation_DirectoryChange, TakeMessage(2));
    BroadcastMessage(other, TakeMessage(3));
    EXPECT_EQ(heard, "ba");
}

TEST(Stations, ListenersMayComeGoAndDieDuringABroadcast)
{
    const UniqueStation station;
    MessageRecorder removed;
    MessageRecorder newcomer;
    MessageRecorder bystander;
    auto destroyed = std::make_unique<MessageRecorder>();
    std::unique_ptr<Reactor> first;
    first = std::make_unique<Reactor>(station, [&] {
        RemoveListener(station, &removed);
        destroyed.reset();
        newcomer.ListenTo(station);
        first.reset();
    });
    for (MessageRecorder* recorder : {&removed, destroyed.get(), &bystander})
        recorder->ListenTo(station);

    BroadcastMessage(station, TakeMessage(1));
    BroadcastMessage(station, TakeMessage(2));
    EXPECT_EQ(removed.Count<TakeMessage>(), 0U);
    EXPECT_EQ(newcomer.Count<TakeMessage>(), 1U);
    EXPECT_EQ(bystander.Count<TakeMessage>(), 2U);
}

TEST(Stations, ADisposedStationFallsSilentForGood)
{
    const ImmutableString station = StationRegistry::RegisterUniqueStation();
    const Reactor disposer(station, [&] { StationRegistry::DisposeStation(station); });
    MessageRecorder recorder(station);

    PostMessageToUIThread(station, TakeMessage(1), Lane::Normal);
    BroadcastMessage(station, TakeMessage(2));
    recorder.ListenTo(station);
    PostMessageToUIThread(station, TakeMessage(3), Lane::Normal);
    support::Settle();
    EXPECT_EQ(recorder.Count<TakeMessage>(), 0U);
}

TEST(Stations, PostsFromBusyWorkersAllArriveOnTheMainThread)
{
    using namespace vyrcore::threads;
    constexpr int kPosts = 5000;
    const UniqueStation station;
    MessageRecorder recorder(station);
    const Reactor witness(station, [] { EXPECT_TRUE(IsMainThread()); });

    const auto executor = CreateSubExecutor(CreateIOBoundExecutor(), kNoThreadLimit);
    for (int take = 0; take < kPosts; ++take) {
        executor->CallAsynchronously([&station, take] {
            const UniqueStation passing;
            const MessageRecorder visitor(passing);
            PostMessageToUIThread(station, TakeMessage(take), Lane::Background);
        });
    }
    support::Settle();

    std::set<int> takes;
    for (const TakeMessage& message : recorder.Get<TakeMessage>())
        takes.insert(message.mTake);
    EXPECT_EQ(std::ssize(takes), kPosts);
}

class Job final : public Implements<Job, IBatchOperation, IThreadedQueueRequest>
{
public:
    static constexpr Guid kClassID = Guid::StringToGUID("7A0C55E2-91D4-4B6F-8E23-D5F1A9073C48");

    ImmutableString GetStationID() const override { return {}; }
    void Finish() override {}
    void Process() override { mProcessed = true; }

    bool mProcessed = false;
};

TEST(Interfaces, ARegisteredClassIsMadeAndAskedForItsInterfaces)
{
    EXPECT_THROW(CreateClassInstanceRef(Job::kClassID).Require<IBatchOperation>(), NullInterfaceException);

    ClassFactory before = RegisterClass(Job::kClassID, [] { return Make<Job>(); });
    const auto operation = CreateClassInstanceRef(Job::kClassID).Require<IBatchOperation>();
    operation.Require<IThreadedQueueRequest>()->Process();
    EXPECT_TRUE(operation.Require<Job>()->mProcessed);
    EXPECT_EQ(operation.Query<KRBUnknown>().get(), operation->GetKRBUnknown());

    void* found = &found;
    EXPECT_EQ(operation->QueryInterface(Guid::CreateUnique(), &found), kResult_NoInterface);
    EXPECT_EQ(found, nullptr);

    EXPECT_TRUE(RegisterClass(Job::kClassID, std::move(before)));
    EXPECT_FALSE(CreateClassInstanceRef(Job::kClassID));
}

} // namespace
