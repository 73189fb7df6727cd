#pragma once

#include <KRB/Interface.h>
#include <KRB/Messaging.h>

#include <optional>
#include <variant>

namespace HSK {

using KRB::ImmutableString;

/// What a property or a settings node can hold. A text may have any bytes in it.
using SerializeableValue = std::variant<bool, std::uint32_t, std::uint64_t, float, KRB::UTF8String>;

/// Takes a `T` out of a stored value. False, with `value` untouched, when nothing is stored or it has another type;
/// a 64-bit number that fits reads as a 32-bit one.
template <class T>
bool ExtractValue(const std::optional<SerializeableValue>& stored, T& value)
{
    if (!stored)
        return false;
    if (const T* exact = std::get_if<T>(&*stored)) {
        value = *exact;
        return true;
    }
    if constexpr (std::is_same_v<T, std::uint32_t>) {
        if (const auto* wide = std::get_if<std::uint64_t>(&*stored); wide && std::in_range<T>(*wide)) {
            value = static_cast<T>(*wide);
            return true;
        }
    }
    return false;
}

enum class Persistence { Session, Persistent };

/// The named values of the backend, a project item or a sequence. Any thread.
class IProperties : public virtual KRB::KRBUnknown
{
public:
    static constexpr KRB::Guid kInterfaceID = KRB::Guid::StringToGUID("814DDA28-5B41-4F12-B67A-7450BFA3191E");

    virtual std::optional<SerializeableValue> FindValue(const ImmutableString& key) const = 0;

    /// False for a read-only key. The backend's persistent values are saved at once.
    virtual bool SetValue(const ImmutableString& key, SerializeableValue value, Persistence persistence) = 0;

    virtual bool IsReadOnly(const ImmutableString& key) const = 0;
    virtual void SetReadOnly(const ImmutableString& key, bool readOnly) = 0;
    virtual ImmutableString GetStationID() const = 0;

    /// False, with `value` untouched, when there is no such value of that type.
    template <class T>
    bool GetValue(const ImmutableString& key, T& value) const
    {
        return ExtractValue(FindValue(key), value);
    }
};

/// On the backend's station: something wanted to change a read-only property.
struct OverrideReadOnlyPropertyWarningMessage : KRB::MessageImpl<OverrideReadOnlyPropertyWarningMessage>
{};

/// The application's backend, which answers for `IProperties`. Made at first use by `CreateBackend`. Any thread.
KRB::InterfaceRef<KRB::KRBUnknown> GetBackend();

/// A backend whose properties live in the file "Preferences" of the folder that is now the user's profile.
KRB::InterfaceRef<KRB::KRBUnknown> CreateBackend();

/// Puts another backend in its place; with none, the next `GetBackend` makes one.
void SetBackend(KRB::InterfaceRef<KRB::KRBUnknown> backend);

} // namespace HSK
