#pragma once

#include <KRB/Types.h>
#include <vyrcore/MainThread.h>

#include <memory>
#include <typeinfo>

/// Stations carry messages from whoever announces something to whoever listens.
///
///     struct FileSizeUpdated : KRB::MessageImpl<FileSizeUpdated> { explicit FileSizeUpdated(UTF16String path); ... };
///
///     void OnStationMessage(const KRB::Message& message) override
///     {
///         if (const auto* updated = message.As<FileSizeUpdated>()) ...
///     }
namespace KRB {

using MessageID = std::uint32_t;

/// Never 0.
MessageID HashMessageTypeNameToMessageID(std::string_view decoratedName);

/// ".?AV", the class, each enclosing namespace from the inside out behind an "@", and "@@".
UTF8String GetDecoratedTypeName(const std::type_info& type);

class Message
{
public:
    virtual ~Message() = default;
    virtual std::unique_ptr<Message> Clone() const = 0;

    MessageID GetMessageID() const { return mMessageID; }

    /// This message when it is a `T`, else null.
    template <class T>
    const T* As() const
    {
        return mMessageID == T::GetTypeID() ? static_cast<const T*>(this) : nullptr;
    }

protected:
    explicit Message(MessageID id)
        : mMessageID(id)
    {}

private:
    MessageID mMessageID;
};

/// The base of each message class. The identifier follows from the class's name, so it is the same in every module.
template <class Self>
class MessageImpl : public Message
{
public:
    MessageImpl()
        : Message(GetTypeID())
    {}

    static MessageID GetTypeID()
    {
        static const MessageID sID = HashMessageTypeNameToMessageID(GetDecoratedTypeName(typeid(Self)));
        return sID;
    }

    std::unique_ptr<Message> Clone() const override { return std::make_unique<Self>(static_cast<const Self&>(*this)); }
};

/// A receiver of messages. It leaves the stations that it is still on when it is destroyed; a class whose
/// destructor can cause broadcasts leaves them first.
class Listener
{
public:
    Listener() = default;
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    virtual ~Listener();

    void DispatchMessage(const Message& message) { OnStationMessage(message); }

protected:
    virtual void OnStationMessage(const Message& message) = 0;
};

/// Carries `TXV::DirectoryChangedMessage` and the providers' version announcements. Never destroyed.
extern const ImmutableString& kStation_DirectoryChange;

/// Any thread.
namespace StationRegistry {

ImmutableString RegisterUniqueStation();

/// Forgets the station's listeners. Messages posted to it, before or after, are dropped.
void DisposeStation(const ImmutableString& station);

} // namespace StationRegistry

/// Owns a unique station for as long as it lives.
class UniqueStation
{
public:
    UniqueStation()
        : mID(StationRegistry::RegisterUniqueStation())
    {}
    UniqueStation(const UniqueStation&) = delete;
    UniqueStation& operator=(const UniqueStation&) = delete;
    ~UniqueStation() { StationRegistry::DisposeStation(mID); }

    const ImmutableString& GetID() const { return mID; }
    operator const ImmutableString&() const { return mID; }

private:
    ImmutableString mID;
};

/// Listeners may be added, removed or destroyed during a broadcast: one that has left gets nothing more,
/// and one that has just come gets the next message. Leaving doesn't wait for a broadcast on another thread,
/// so workers post.
namespace StationUtils {

/// A listener is on a station at most once. Neither call minds a station that doesn't exist.
void AddListener(const ImmutableString& station, Listener* listener);
void RemoveListener(const ImmutableString& station, Listener* listener);

/// Runs the listeners, in the order in which they came, on the calling thread.
void BroadcastMessage(const ImmutableString& station, const Message& message);

/// Broadcasts a copy later, on the user-interface thread. Results of background work go in `Lane::Background`.
/// Any thread.
void PostMessageToUIThread(const ImmutableString& station, const Message& message, vyrcore::threads::Lane lane);

} // namespace StationUtils
} // namespace KRB
