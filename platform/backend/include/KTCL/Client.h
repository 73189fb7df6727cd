#pragma once

#include <KRB/Messaging.h>

/// The client of the collaboration server. No server stands behind it: a host that has one posts these messages.
namespace KTCL {

const KRB::ImmutableString& GetStationID();

/// The localised text of the key that suits the kind of server; with none, the on-premises one.
KRB::UTF16String GetLocalizedBrandingString(std::string_view onPremisesKey, std::string_view hostedKey);

/// Whether the name is that of an asset on a server: "ktasset://...".
bool IsKTAssetName(KRB::UTF16View name);

struct KTLoginMessage : KRB::MessageImpl<KTLoginMessage>
{};

struct KTLogoutMessage : KRB::MessageImpl<KTLogoutMessage>
{};

namespace LocalHub {

struct HubConnectionStatusChangedMessage : KRB::MessageImpl<HubConnectionStatusChangedMessage>
{};

} // namespace LocalHub
} // namespace KTCL
