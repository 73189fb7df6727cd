#pragma once

#include <vyrmediabrowser/Types.h>

/// The user's preferences, kept in the backend's properties. User-interface thread.
/// Each function throws `KRB::NullInterfaceException` when the backend has no properties.
namespace vyrmediabrowser {

/// The keys of three boolean preferences.
VYRMEDIABROWSER_API extern const ImmutableString kEnableHoverScrub;
VYRMEDIABROWSER_API extern const ImmutableString kPropertyKey_ImportAsSequence;
VYRMEDIABROWSER_API extern const ImmutableString kPropertyKey_kMediaBrowserSuppressContextMenus;

/// True until the user says otherwise.
VYRMEDIABROWSER_API bool GetEnableHoverScrub();
/// False until the user says otherwise.
VYRMEDIABROWSER_API bool GetImportStillsAsSequence();

/// Hands the saved favourites, if any, to the provider host. For a saved text that is not a JSON array of strings
/// it throws `vyrcore::Error` or `boost::bad_any_cast`, and changes nothing.
VYRMEDIABROWSER_API void ReadFavoritesPref();
/// Saves the provider host's favourites.
VYRMEDIABROWSER_API void WriteFavoritesPref();

} // namespace vyrmediabrowser
