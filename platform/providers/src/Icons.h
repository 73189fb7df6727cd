#pragma once

#include "FileCategory.h"

namespace PVD {

/// A square frame that fits into `size`, where an extent of 0 sets no bound. All who ask for the same get the same
/// frame. User-interface thread only.
TXV::VideoFrameRef GetIcon(FileCategory category, KRB::ParamDimension size);

} // namespace PVD
