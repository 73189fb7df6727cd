/*
 * Delivers messages from broadcasters to the listeners on a station, at once on the calling thread
 * or later on the user-interface thread. One switchboard holds the audience of each station and,
 * in reverse, the stations of each listener; both maps change together under its mutex. A
 * broadcast fetches the audience under the lock but runs the listeners without it. Leaving
 * therefore works in two ways: the seat is nulled for broadcasts that still hold an old list, and
 * a new list without it serves later ones.
 */
#include <KRB/Messaging.h>

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace KRB {
namespace {

// Also tells `Add` which names are unique stations, so that a late listener can't bring a disposed
// one back to life.
constexpr std::string_view kUniquePrefix = "station#";

/// A listener's place on one station; null once it has left.
using Seat = std::shared_ptr<std::atomic<Listener*>>;

/// A station's seats. The list is replaced and never changed, so a broadcast walks it without a lock or a copy.
using Audience = std::shared_ptr<const std::vector<Seat>>;

/// Who listens where. A unique station exists until it is disposed; any other name is a station as soon as someone
/// listens to it.
class Switchboard
{
public:
    static Switchboard& Get()
    {
        // Never destroyed, because a listener with static lifetime still calls `Forget` from its
        // destructor at exit.
        static auto& sSwitchboard = *new Switchboard;
        return sSwitchboard;
    }

    ImmutableString RegisterUnique()
    {
        const std::lock_guard lock(mMutex);
        // The count only goes up, so the name of a disposed station isn't handed out again.
        ImmutableString station(std::string(kUniquePrefix) + std::to_string(++mUniqueCount));
        mAudiences.emplace(station, nullptr);
        return station;
    }

    void Dispose(const ImmutableString& station)
    {
        const std::lock_guard lock(mMutex);
        const auto entry = mAudiences.extract(station);
        if (!entry || !entry.mapped())
            return;
        // The exchange empties the seat for running broadcasts and yields the listener whose set
        // must lose this station. Each seat in a current list has a listener with an entry in
        // `mStationsOf`, so `at` finds it.
        for (const Seat& seat : *entry.mapped())
            mStationsOf.at(seat->exchange(nullptr)).erase(station);
    }

    void Add(const ImmutableString& station, Listener* listener)
    {
        const std::lock_guard lock(mMutex);
        const bool isNamed = !station.empty() && !station.view().starts_with(kUniquePrefix);
        // The station is checked before the insertion, so a refused one leaves no trace in
        // `mStationsOf`. An insertion that adds nothing means that the listener already has a seat
        // here.
        if (!(isNamed || mAudiences.contains(station)) || !mStationsOf[listener].insert(station).second)
            return;

        Audience& audience = mAudiences[station];
        // The list is copied and then replaced, so a broadcast under way keeps the old one and
        // doesn't reach the newcomer.
        std::vector<Seat> seats = audience ? *audience : std::vector<Seat>();
        seats.push_back(std::make_shared<std::atomic<Listener*>>(listener));
        audience = std::make_shared<const std::vector<Seat>>(std::move(seats));
    }

    void Remove(const ImmutableString& station, Listener* listener)
    {
        const std::lock_guard lock(mMutex);
        const auto stations = mStationsOf.find(listener);
        // `Unseat` needs a station that exists, and a successful erase proves that the listener
        // has a seat there.
        if (stations != mStationsOf.end() && stations->second.erase(station) != 0)
            Unseat(station, listener);
    }

    void Forget(Listener* listener)
    {
        const std::lock_guard lock(mMutex);
        if (const auto entry = mStationsOf.extract(listener)) {
            for (const ImmutableString& station : entry.mapped())
                Unseat(station, listener);
        }
    }

    Audience GetAudience(const ImmutableString& station)
    {
        const std::lock_guard lock(mMutex);
        const auto found = mAudiences.find(station);
        return found != mAudiences.end() ? found->second : nullptr;
    }

private:
    // Called with the mutex held. The seat is shared between old and new lists, so nulling it
    // reaches broadcasts that began earlier.
    void Unseat(const ImmutableString& station, const Listener* listener)
    {
        Audience& audience = mAudiences.at(station);
        std::vector<Seat> remaining;
        for (const Seat& seat : *audience) {
            if (*seat == listener)
                *seat = nullptr;
            else
                remaining.push_back(seat);
        }
        audience = std::make_shared<const std::vector<Seat>>(std::move(remaining));
    }

    std::mutex mMutex;
    std::uint64_t mUniqueCount = 0;
    std::unordered_map<ImmutableString, Audience> mAudiences;
    // Lets `Forget` find a listener's stations without searching every audience, and lets `Add`
    // detect duplicates.
    std::unordered_map<Listener*, std::unordered_set<ImmutableString>> mStationsOf;
};

} // namespace

const ImmutableString& kStation_DirectoryChange = *new ImmutableString("KRB.DirectoryChange");

Listener::~Listener()
{
    Switchboard::Get().Forget(this);
}

ImmutableString StationRegistry::RegisterUniqueStation()
{
    return Switchboard::Get().RegisterUnique();
}

void StationRegistry::DisposeStation(const ImmutableString& station)
{
    Switchboard::Get().Dispose(station);
}

namespace StationUtils {

void AddListener(const ImmutableString& station, Listener* listener)
{
    Switchboard::Get().Add(station, listener);
}

void RemoveListener(const ImmutableString& station, Listener* listener)
{
    Switchboard::Get().Remove(station, listener);
}

void BroadcastMessage(const ImmutableString& station, const Message& message)
{
    // The lock is already released when listeners run, so they can add, remove or broadcast
    // without a deadlock.
    const Audience audience = Switchboard::Get().GetAudience(station);
    if (!audience)
        return;
    // A listener may drop what broadcasts, and the broadcaster is still running.
    const vyrcore::threads::UserInterfaceCall call;
    for (const Seat& seat : *audience) {
        // Read just before the call, so a listener removed by an earlier one in this same
        // broadcast is skipped.
        if (Listener* listener = *seat)
            listener->DispatchMessage(message);
    }
}

void PostMessageToUIThread(const ImmutableString& station, const Message& message, vyrcore::threads::Lane lane)
{
    // The message is cloned before this returns, so the caller's may be a temporary. The audience
    // is looked up when the call runs: whoever listens by then receives it, and a station disposed
    // meanwhile has nobody.
    vyrcore::threads::AsyncCallFromMainThread(
        [station, copy = std::shared_ptr<const Message>(message.Clone())] { BroadcastMessage(station, *copy); }, lane);
}

} // namespace StationUtils
} // namespace KRB
