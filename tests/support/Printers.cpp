/*
 * Each function sits in the namespace of the type it prints, because GoogleTest finds `PrintTo` by
 * argument-dependent lookup; anywhere else it would be passed over without an error.
 */
#include "support/Printers.h"

void vyrcore::utility::PrintTo(const ImmutableString& text, std::ostream* out)
{
    *out << '"' << text.view() << '"';
}

void vyrmediatypes::PrintTo(const TickTime& time, std::ostream* out)
{
    // Checked first, as this value is a marker and its seconds would read like a real time.
    if (time == kTime_Invalid)
        *out << "invalid time";
    else
        *out << time.GetSeconds() << " s (" << time.GetTicks() << " ticks)";
}

void vyrmediatypes::PrintTo(const FrameRate& rate, std::ostream* out)
{
    *out << rate.GetFramesPerSecond() << " fps";
}

void KRB::PrintTo(const ParamPoint& point, std::ostream* out)
{
    *out << '(' << point.x << ", " << point.y << ')';
}

void KRB::PrintTo(const ParamDimension& size, std::ostream* out)
{
    *out << size.width << " x " << size.height;
}

void KRB::PrintTo(const ParamRect& rect, std::ostream* out)
{
    *out << '(' << rect.left << ", " << rect.top << ") to (" << rect.right << ", " << rect.bottom << ')';
}
