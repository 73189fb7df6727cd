#pragma once

#include <vyrcore/Geometry.h>
#include <vyrcore/Strings.h>

/// The toolkit: nodes, controls and drawing. Unless a declaration says otherwise, it is for the user-interface
/// thread only, and lengths are in logical pixels.
namespace vyrui {

using vyrcore::UTF16String;
using vyrcore::UTF16View;
using vyrcore::UTF8String;
using vyrcore::geom::PointF;
using vyrcore::geom::RectF;
using vyrcore::geom::SizeF;

using PointI = vyrcore::geom::PointT<int>;
using RectI = vyrcore::geom::RectT<int>;

} // namespace vyrui
