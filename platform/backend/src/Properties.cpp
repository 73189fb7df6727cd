/*
 * Keeps values and read-only marks in one map under a mutex. A key may have an entry without a
 * value, because `SetReadOnly` makes one for a key not yet set; `FindValue` then answers nothing,
 * and `SetValue` refuses the key until the mark is lifted.
 */
#include "Properties.h"

namespace HSK {

std::optional<SerializeableValue> Properties::FindValue(const ImmutableString& key) const
{
    const std::lock_guard lock(mMutex);
    const auto found = mProperties.find(key);
    return found != mProperties.end() ? found->second.mValue : std::nullopt;
}

bool Properties::SetValue(const ImmutableString& key, SerializeableValue value, Persistence)
{
    const std::lock_guard lock(mMutex);
    // The check and the write share one lock, so `SetReadOnly` can't slip in between.
    Property& property = mProperties[key];
    if (property.mReadOnly)
        return false;
    property.mValue = std::move(value);
    return true;
}

bool Properties::IsReadOnly(const ImmutableString& key) const
{
    const std::lock_guard lock(mMutex);
    const auto found = mProperties.find(key);
    return found != mProperties.end() && found->second.mReadOnly;
}

void Properties::SetReadOnly(const ImmutableString& key, bool readOnly)
{
    const std::lock_guard lock(mMutex);
    mProperties[key].mReadOnly = readOnly;
}

ImmutableString Properties::GetStationID() const
{
    const std::lock_guard lock(mMutex);
    return mStation.GetID();
}

} // namespace HSK
