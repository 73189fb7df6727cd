#pragma once

#include "LazyStation.h"

#include <HSK/Backend.h>

#include <map>
#include <mutex>

namespace HSK {

/// Properties that last as long as their owner, whatever persistence is asked for.
class Properties : public KRB::Implements<Properties, IProperties>
{
public:
    /// Its own, so that `Implements` passes the query for `IProperties` on to this class.
    static constexpr KRB::Guid kInterfaceID = KRB::Guid::StringToGUID("E52A90C7-4B16-4D38-9F7C-A03D68B1E4F5");

    std::optional<SerializeableValue> FindValue(const ImmutableString& key) const override;
    bool SetValue(const ImmutableString& key, SerializeableValue value, Persistence persistence) override;
    bool IsReadOnly(const ImmutableString& key) const override;
    void SetReadOnly(const ImmutableString& key, bool readOnly) override;
    ImmutableString GetStationID() const override;

private:
    struct Property
    {
        std::optional<SerializeableValue> mValue;
        bool mReadOnly = false;
    };

    mutable std::mutex mMutex;
    std::map<ImmutableString, Property> mProperties;
    mutable LazyStation mStation;
};

} // namespace HSK
