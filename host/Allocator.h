#pragma once

namespace host {

/// Has the allocator keep the few mebibytes that a decoder frees for the next one. It would otherwise hand them back
/// to the system after each thumbnail, and fetching them again can cost as much as the decoding.
/// The setting is the whole process's, so it is for the program to make and not for the library. Call it first.
void KeepFreedMemoryAtHand();

} // namespace host
