#pragma once

#include <vyrcore/Strings.h>

namespace host {

/// The order of the list's cells: empty texts, then sizes by value ("900 bytes" before "1.50 KB"), then all other
/// texts without regard to case and with their numbers by value ("take 9" before "Take 10").
/// It is a strict total order for any texts, and allocates nothing. Any thread.
bool SortsBefore(vyrcore::UTF16View first, vyrcore::UTF16View second);

} // namespace host
