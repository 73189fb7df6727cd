/*
 * Declares a message that carries one number, and the exported function that broadcasts it to a
 * station.
 */
#pragma once

#include <KRB/Messaging.h>

namespace studio::sound {

struct TakeMessage : KRB::MessageImpl<TakeMessage>
{
    explicit TakeMessage(int take)
        : mTake(take)
    {}
    int mTake;
};

[[gnu::visibility("default")]] void BroadcastFromOtherModule(const KRB::ImmutableString& station, int take);

} // namespace studio::sound
