#pragma once

#include "Data.h"

#include <map>
#include <stdexcept>
#include <string>

/// A trial is one run of some work, in a process of its own: its heap and its caches start cold, and its peak memory
/// is its own. It throws when it finds that the work which it measured was not really done.
namespace bench {

/// By name. Times are in milliseconds and memory is in mebibytes.
using Figures = std::map<std::string, double>;

enum class View { List, Grid };

/// `Checking` is check-box mode and selection-information mode together.
enum class Mode { Plain, Checking };

/// Both give `open`, `freeze`, `memory`, `scroll` and `search`, for the huge folder.
Figures BrowseWithStock(const Data& data);
Figures BrowseWithPanel(const Data& data, View view);

/// `open`, `select all`, `switch views`, `refresh` and `leave`; `check all` too where there are check boxes.
Figures RunCommands(const Data& data, const Folder& folder, View view, Mode mode);

/// `events`: paints and timer ticks.
Figures StayIdle(const Data& data, View view);

/// `open`, `repaint`, and how many clips are `decoded again` when one is added.
Figures ShowScreenful(const Data& data);

/// `open`: the floor of the above.
Figures DecodeScreenful(const Data& data);

/// `jump`
Figures JumpToEnd(const Data& data);

/// `first picture` and `exact frame`, and the `key frame floor` and `exact frame floor`.
Figures Scrub(const Data& data);

/// `memory`
Figures ShowEveryThumbnail(const Data& data);

inline void Verify(bool holds, const std::string& expectation)
{
    if (!holds)
        throw std::runtime_error("Expected " + expectation + ".");
}

} // namespace bench
