#pragma once

#include <vyrmediabrowser/Preferences.h>

#include <HSK/Backend.h>

/// Preferences and view state in the backend's properties.
///
///     const float ratio = ReadProperty(RequireProperties(), kPropertyKey_ThumbnailScaleRatio, 1.0f);
///     WriteProperty(FindProperties(), kPropertyKey_ThumbnailScaleRatio, ratio);
namespace vyrmediabrowser {

extern const ImmutableString kPropertyKey_CurrentView;         ///< A `std::uint32_t`.
extern const ImmutableString kPropertyKey_CurrentContainer;    ///< A `UTF8String` of JSON.
extern const ImmutableString kPropertyKey_IconViewType;        ///< A `std::uint32_t`.
extern const ImmutableString kPropertyKey_ThumbnailScaleRatio; ///< A `float`.

using PropertiesRef = KRB::InterfaceRef<HSK::IProperties>;

/// When the backend has no properties, the first is empty and the second throws `KRB::NullInterfaceException`.
PropertiesRef FindProperties();
PropertiesRef RequireProperties();

/// The stored `T`; `fallback` when there is none, or no properties.
template <class T>
T ReadProperty(const PropertiesRef& properties, const ImmutableString& key, T fallback)
{
    if (properties)
        properties->GetValue(key, fallback);
    return fallback;
}

/// Whether the value was written. Without properties nothing happens; a read-only key is left as it is, and the
/// backend's warning is posted instead.
bool WriteProperty(const PropertiesRef& properties, const ImmutableString& key, HSK::SerializeableValue value,
                   HSK::Persistence persistence = HSK::Persistence::Persistent);

bool SetBoolPreference(const PropertiesRef& properties, const ImmutableString& key, bool value,
                       HSK::Persistence persistence);

/// Both throw `KRB::NullInterfaceException` when the backend has no properties.
void SetEnableHoverScrub(bool enable);
void SetImportStillsAsSequence(bool asSequence);

/// The text of a key that begins with "$$$/".
UTF16String LocalizeString(UTF16View key);

} // namespace vyrmediabrowser
