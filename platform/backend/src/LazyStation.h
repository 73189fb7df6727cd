#pragma once

#include <KRB/Messaging.h>

#include <optional>

namespace HSK {

/// The station of an object that is made by the thousand and seldom listened to: it is registered only when someone
/// asks for it. The owner's mutex guards it.
class LazyStation
{
public:
    const KRB::ImmutableString& GetID()
    {
        if (!mStation)
            mStation.emplace();
        return mStation->GetID();
    }

    /// Until it does, nobody can be listening.
    bool Exists() const { return mStation.has_value(); }

private:
    std::optional<KRB::UniqueStation> mStation;
};

} // namespace HSK
