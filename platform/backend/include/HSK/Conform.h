#pragma once

#include <HSK/Project.h>

/// Readies a clip's sound for playing. Sound is decoded as it plays, so conforming only brings the start of the file
/// into the system's cache, in the background. Any thread.
namespace QRW::ConformUtils {

/// Does nothing for a clip without sound.
void InitiateAsyncConform(const HSK::MasterClipRef& clip);
void CancelConform(const HSK::ProjectItemRef& item);

/// From `InitiateAsyncConform` until `CancelConform`.
bool IsConformWanted(const HSK::MasterClipRef& clip);

} // namespace QRW::ConformUtils
