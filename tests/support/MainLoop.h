#pragma once

#include <chrono>
#include <functional>

/// A test stands in for the event loop: posted calls and messages run only inside these functions.
namespace support {

/// Only a failing test waits this long, so it allows for a sanitizer on a busy machine.
inline constexpr std::chrono::seconds kPatience{60};

/// Runs main-thread calls until the condition holds. After `kPatience` it fails the test and answers false.
bool RunUntil(const std::function<bool()>& condition);

/// Runs main-thread calls until none is waiting and no executor has work.
void Settle();

/// Runs main-thread calls until none is waiting, whatever the workers are doing.
void RunPostedCalls();

/// `pump` is called on every round of the functions above; a toolkit handles its own events in it.
void SetEventPump(std::function<void()> pump);

} // namespace support
