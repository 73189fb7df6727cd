#pragma once

#include <vyrcore/Resources.h>

namespace vyrmediabrowser {

/// The files of `resources/`, compiled into the library. The build writes the definition.
vyrcore::utility::ModuleHandle GetLibraryResources();

} // namespace vyrmediabrowser
