#pragma once

#include <vyrmediabrowser/Export.h>

#include <TXV/VideoFrame.h>
#include <vyrui/Pintrix.h>

/// For use inside a paint, on the user-interface thread.
namespace vyrmediabrowser {

/// Draws the part `source` of a frame, stretched over `destination`. An empty destination draws nothing.
/// Answers true; a frame that is missing or has no pixels throws `KRB::NullInterfaceException`.
VYRMEDIABROWSER_API bool BlitFrame(KRB::InterfaceRef<TXV::IVideoFrame> frame, const KRB::ParamRect& source,
                                   vyrui::pintrix::Pintrix* context, const KRB::ParamRect& destination, float opacity);

/// Outlines a rectangle with one-pixel lines that lie inside it.
VYRMEDIABROWSER_API void FrameRect(vyrui::pintrix::Pintrix* context, const KRB::ParamRect& rect,
                                   const vyrui::pintrix::ColorRGBA& color);

/// As `FrameRect`; nothing happens without a context.
void FrameRectF(vyrui::pintrix::Pintrix* context, const vyrui::RectF& rect, const vyrui::pintrix::ColorRGBA& color);

/// `a` becomes `a` x `b`.
vyrui::pintrix::Matrix3x3& MultiplyMatrix3x3(vyrui::pintrix::Matrix3x3& a, const vyrui::pintrix::Matrix3x3& b);

} // namespace vyrmediabrowser
