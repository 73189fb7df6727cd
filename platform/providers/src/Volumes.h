#pragma once

#include "System.h"

namespace PVD {

/// The drives as they are now. From the first call on, a change of them is announced. For worker threads.
system::Volumes GetVolumes();

} // namespace PVD
