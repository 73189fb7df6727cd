#pragma once

#include <KRB/Types.h>

namespace HSK::system {

/// Asks the system to bring the first bytes of a regular file into its cache. For worker threads.
void PrefetchFile(const KRB::UTF16String& path, std::int64_t bytes);

} // namespace HSK::system
