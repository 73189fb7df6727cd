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

} // namespace vyrmediabrowser
