#pragma once

#include "support/MainLoop.h"

#include <KRB/Messaging.h>

#include <stdexcept>
#include <vector>

namespace support {

/// Keeps a copy of every message on the stations it listens to. User-interface thread only.
class MessageRecorder final : public KRB::Listener
{
public:
    MessageRecorder() = default;
    explicit MessageRecorder(const KRB::ImmutableString& station) { ListenTo(station); }

    void ListenTo(const KRB::ImmutableString& station) { KRB::StationUtils::AddListener(station, this); }
    void Clear() { mMessages.clear(); }

    /// The messages of one type, oldest first.
    template <class T>
    std::vector<T> Get() const
    {
        std::vector<T> found;
        for (const auto& message : mMessages) {
            if (const T* typed = message->As<T>())
                found.push_back(*typed);
        }
        return found;
    }

    template <class T>
    std::size_t Count() const
    {
        std::size_t count = 0;
        for (const auto& message : mMessages)
            count += message->As<T>() ? 1 : 0;
        return count;
    }

    /// Runs main-thread calls until `count` messages of the type have come, and gives the last of those.
    /// Throws when they don't come.
    template <class T>
    T WaitFor(std::size_t count = 1) const
    {
        if (!RunUntil([&] { return Count<T>() >= count; }))
            throw std::runtime_error("no " + KRB::GetDecoratedTypeName(typeid(T)));
        return Get<T>().at(count - 1);
    }

    /// The types of all messages, oldest first, to compare with `T::GetTypeID()`.
    std::vector<KRB::MessageID> GetTypeIDs() const
    {
        std::vector<KRB::MessageID> ids;
        ids.reserve(mMessages.size());
        for (const auto& message : mMessages)
            ids.push_back(message->GetMessageID());
        return ids;
    }

private:
    void OnStationMessage(const KRB::Message& message) override { mMessages.push_back(message.Clone()); }

    std::vector<std::unique_ptr<KRB::Message>> mMessages;
};

} // namespace support
