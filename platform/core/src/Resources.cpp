/*
 * Looks up a module's resource by file name, built as name.type, ignoring case by the classic
 * locale's rules.
 */
#include <vyrcore/Resources.h>

#include <boost/algorithm/string/predicate.hpp>

#include <algorithm>

namespace vyrcore::utility {

std::string_view GetBinaryFromModule(ModuleHandle module, std::string_view name, std::string_view type)
{
    const std::string fileName = std::string(name).append(".").append(type);
    const auto found = std::ranges::find_if(module, [&](const Resource& resource) {
        return boost::iequals(resource.mFileName, fileName, std::locale::classic());
    });
    // The first match wins; an empty view means none was found, or an empty resource.
    return found != module.end() ? found->mBytes : std::string_view();
}

} // namespace vyrcore::utility
