#pragma once

namespace vyrcore {

/// Has the allocator keep the few mebibytes that a decoder frees for the next one. It would otherwise hand them back
/// to the system after each thumbnail, and fetching them again can cost as much as the decoding.
/// The setting is the whole process's, so it is left to the host, which calls this before it starts any thread.
void KeepFreedMemoryAtHand();

/// Hands the unused pages of every heap back to the system. It takes some milliseconds. Any thread.
void ReturnFreedMemory();

} // namespace vyrcore
