#pragma once

#include <KRB/Types.h>

namespace vyrmedia {

/// The extension, with its dot, of a file that only accompanies a clip, in the two cases that programs and cameras use.
struct SidecarType
{
    KRB::UTF16View mLowerCase;
    KRB::UTF16View mUpperCase;
};

/// Metadata, and a camera's own thumbnail.
inline constexpr SidecarType kSidecarTypes[] = {{u".xmp", u".XMP"}, {u".thm", u".THM"}};

} // namespace vyrmedia
