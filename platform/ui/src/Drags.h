#pragma once

#include <vyrui/Types.h>

#include <QDrag>

#include <functional>
#include <vector>

namespace vyrui::detail {

/// Runs a drag to its end, disposes of it, and answers what the drop did.
using DragLoop = std::function<Qt::DropAction(QDrag& drag, Qt::DropActions allowed)>;

/// For a platform that has no drags, as the offscreen one: `loop` stands in for it. An empty one puts it back.
void SetDragLoop(DragLoop loop);

/// Sets the paths as `text/uri-list`, byte for byte: `QUrl` would lose the names that are not valid UTF-8.
void SetFilePaths(QMimeData& data, const std::vector<UTF16String>& paths);

} // namespace vyrui::detail
