/*
 * Turns localisation keys into QString for Qt widgets, and tick times into UTF-16 timecode text.
 */
#pragma once

#include <KRB/Timecode.h>
#include <vyrcore/Localizer.h>
#include <vyrui/Embedding.h>

#include <QString>

namespace host {

/// As `vyrcore::ZString`, for the host's own widgets.
inline QString Localized(std::string_view key, std::initializer_list<vyrcore::UTF16View> arguments = {})
{
    return vyrui::ToDisplayText(vyrcore::ZString(key, arguments));
}

inline vyrcore::UTF16String FormatTime(vyrmediatypes::TickTime time, vyrmediatypes::FrameRate rate)
{
    using namespace vyrmediatypes;
    // The rate picks the display format too, so equal times may read differently at different
    // rates.
    return KRB::Timecode(time, rate, GetTimeDisplayForFrameRate(rate, true, TimeDisplay::DropFrame)).GetString();
}

} // namespace host
