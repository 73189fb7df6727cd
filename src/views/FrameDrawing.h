#pragma once

#include <vyrmediabrowser/FrameDrawing.h>

/// The drawing helpers that the library keeps to itself.
namespace vyrmediabrowser {

/// As `FrameRect`; nothing happens without a context.
void FrameRectF(vyrui::pintrix::Pintrix* context, const vyrui::RectF& rect, const vyrui::pintrix::ColorRGBA& color);

/// `a` becomes `a` x `b`.
vyrui::pintrix::Matrix3x3& MultiplyMatrix3x3(vyrui::pintrix::Matrix3x3& a, const vyrui::pintrix::Matrix3x3& b);

} // namespace vyrmediabrowser
