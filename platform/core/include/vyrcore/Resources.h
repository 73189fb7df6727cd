#pragma once

#include <span>
#include <string_view>

namespace vyrcore::utility {

/// A file compiled into a module by CMake's `embed_resources`.
struct Resource
{
    std::string_view mFileName;
    std::string_view mBytes;
};

/// Stands for a module by its resources.
using ModuleHandle = std::span<const Resource>;

/// The bytes of the resource "name.type", found without regard to case; empty when there is none.
std::string_view GetBinaryFromModule(ModuleHandle module, std::string_view name, std::string_view type);

} // namespace vyrcore::utility
