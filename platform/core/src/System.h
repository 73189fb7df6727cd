#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

/// What the sources need of the operating system beside the file operations of <vyrcore/Files.h>.
namespace vyrcore::system {

/// Unicode's one-to-one case mappings.
char16_t ToUpper(char16_t unit);
char16_t ToLower(char16_t unit);

std::optional<std::tm> ToLocalTime(std::int64_t secondsSince1970);

/// The calling thread keeps its share of the processor, but no longer takes a core from whoever wakes it. Otherwise a
/// paint that asks for thumbnails would wait for their decoding.
void MarkThreadAsWorker();

} // namespace vyrcore::system
