#pragma once

#include <HSK/Clips.h>
#include <KRB/Timecode.h>

/// What the panel wants to know of master clips. Any thread.
namespace vyrmediabrowser {

/// False for an empty reference, and for a clip whose media can't be had yet.
bool IsMasterClipMediaUsable(const HSK::MasterClipRef& clip);

/// A time of the clip, counted in the frames of one of its tracks and written as the clip prefers.
KRB::Timecode MakeClipTimecode(const HSK::IMasterClip& clip, const HSK::IClip& track, HSK::TickTime time);

} // namespace vyrmediabrowser
