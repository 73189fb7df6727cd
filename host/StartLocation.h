#pragma once

#include <vyrmediabrowser/MediaBrowserView.h>

namespace host {

/// Sends a new panel to `path`; when that is empty, to the container that was shown last, if it is still there, and
/// else to the home folder. The panel must not be restoring its container itself: it has no such fall-back.
void ShowStartLocation(vyrmediabrowser::MediaBrowserView& panel, const vyrcore::UTF16String& path);

} // namespace host
