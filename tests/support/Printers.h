#pragma once

#include <KRB/Types.h>
#include <vyrcore/Geometry.h>
#include <vyrmediatypes/MediaTypes.h>

#include <ostream>

// How GoogleTest shows the platform's values in a failure. It prints UTF-16 strings by itself.

namespace vyrcore::utility {
void PrintTo(const ImmutableString& text, std::ostream* out);
} // namespace vyrcore::utility

namespace vyrcore::geom {

template <class T>
void PrintTo(const PointT<T>& point, std::ostream* out)
{
    *out << '(' << point.x << ", " << point.y << ')';
}

template <class T>
void PrintTo(const SizeT<T>& size, std::ostream* out)
{
    *out << size.width << " x " << size.height;
}

template <class T>
void PrintTo(const RectT<T>& rect, std::ostream* out)
{
    *out << rect.width << " x " << rect.height << " at (" << rect.x << ", " << rect.y << ')';
}

} // namespace vyrcore::geom

namespace vyrmediatypes {
void PrintTo(const TickTime& time, std::ostream* out);
void PrintTo(const FrameRate& rate, std::ostream* out);
} // namespace vyrmediatypes

namespace KRB {
void PrintTo(const ParamPoint& point, std::ostream* out);
void PrintTo(const ParamDimension& size, std::ostream* out);
void PrintTo(const ParamRect& rect, std::ostream* out);
} // namespace KRB
