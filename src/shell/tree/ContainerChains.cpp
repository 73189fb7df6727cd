/*
 * Builds container chains from folders, and keeps one chain as JSON text in a property. A chain
 * runs from the innermost container outwards, and both saving and reading keep that order. Reading
 * and writing share the member names and the UTF-8 conversion, so they have to change together.
 */
#include "shell/tree/ContainerChains.h"

#include "model/Properties.h"

#include <KRB/Paths.h>
#include <PVD/Items.h>
#include <vyrcore/Error.h>
#include <vyrcore/Files.h>
#include <vyrcore/JSON.h>

namespace vyrmediabrowser {
namespace {

namespace json = vyrcore::serialization;

// Text saved under other member names would still parse, but into containers whose names and paths
// are empty.
constexpr auto kNameMember = "mName";
constexpr auto kPathMember = "mPath";

UTF16String GetMember(const json::JSONObject& object, const char* name)
{
    // A missing member counts as empty. One that isn't a string makes the cast throw, which costs
    // the whole chain.
    const auto member = object.find(name);
    if (member == object.end())
        return {};
    return vyrcore::ToUTF16(boost::any_cast<const UTF8String&>(member->second));
}

ContainerChain ParseChain(const UTF8String& text)
{
    ContainerChain chain;
    // Held in a variable because the loop below goes through a reference into it.
    const auto array = json::JSONParse(text);
    for (const auto& element : boost::any_cast<const json::JSONArray&>(array)) {
        const auto& object = boost::any_cast<const json::JSONObject&>(element);
        auto name = GetMember(object, kNameMember);
        auto path = GetMember(object, kPathMember);
        chain.push_back({std::move(name), std::move(path)});
    }
    return chain;
}

} // namespace

ContainerChain GetFolderChain(const UTF16String& folder)
{
    ContainerChain chain;
    // An invalid path ends the walk, so an invalid `folder` gives an empty chain. A folder two
    // levels below a top-level directory gives three entries.
    for (vyrcore::filesupport::Dir dir(folder); KRB::PathUtils::IsValidPath(dir.FullPath()); dir = dir.Parent()) {
        chain.push_back({{}, KRB::PathUtils::ToNormalizedPath(dir.FullPath())});
        if (dir.IsTopLevelDir())
            break;
    }
    return chain;
}

ContainerChain GetHomeContainerList()
{
    const auto home = KRB::PathUtils::ToNormalizedPath(vyrcore::filesupport::GetUserHomeDirectory());
    if (!KRB::PathUtils::IsDirectory(home))
        return {};
    auto chain = GetFolderChain(home);
    chain.push_back({{}, PVD::kVolumeListPath});
    return chain;
}

ContainerChain ReadSavedContainerChain()
{
    const auto text = ReadProperty(FindProperties(), kPropertyKey_CurrentContainer, UTF8String());
    if (text.empty())
        return {};
    // One damaged element discards everything: the exception leaves `ParseChain` before its partly
    // filled chain is returned.
    try {
        return ParseChain(text);
    } catch (const vyrcore::Error&) {
        return {};
    } catch (const boost::bad_any_cast&) {
        return {};
    }
}

void WriteSavedContainerChain(const ContainerChain& chain)
{
    if (chain.empty())
        return;
    json::JSONValue array;
    for (const auto& container : chain) {
        json::AppendToArray(array, json::JSONObject{{kNameMember, vyrcore::ToUTF8(container.mName)},
                                                    {kPathMember, vyrcore::ToUTF8(container.mPath)}});
    }
    WriteProperty(FindProperties(), kPropertyKey_CurrentContainer, json::GetJSONUTF8String(array, /*pretty=*/false));
}

} // namespace vyrmediabrowser
