#include "model/MasterClips.h"

namespace vyrmediabrowser {

bool IsMasterClipMediaUsable(const HSK::MasterClipRef& clip)
{
    if (!clip)
        return false;
    const auto media = HSK::MasterClipUtils::GetMedia(clip);
    return !media || media->IsUsable();
}

KRB::Timecode MakeClipTimecode(const HSK::IMasterClip& clip, const HSK::IClip& track, HSK::TickTime time)
{
    return KRB::Timecode(time, track.GetFrameRate(),
                         clip.GetTimeDisplay().value_or(vyrmediatypes::TimeDisplay::NonDropFrame));
}

} // namespace vyrmediabrowser
