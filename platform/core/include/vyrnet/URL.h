#pragma once

#include <vyrcore/Strings.h>

namespace vyrnet {

inline constexpr vyrcore::UTF16View kURI_SCHEME_HTTP = u"http";
inline constexpr vyrcore::UTF16View kURI_SCHEME_HTTPS = u"https";

/// Whether the text is a URL of that scheme (in any case) with a host.
bool IsValidURL(vyrcore::UTF16View text, vyrcore::UTF16View scheme);

} // namespace vyrnet
