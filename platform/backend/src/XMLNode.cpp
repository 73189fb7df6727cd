/*
 * Stores a settings tree in which each node has values and children under string keys. Lookups
 * answer a missing key with null or nothing, while `CreateChild` returns the child that is there
 * or adds an empty one.
 */
#include <HSK/XMLFiles.h>

#include <charconv>

namespace HSK {

const XMLNode* XMLNode::GetChild(const KRB::UTF8String& key) const
{
    const auto found = mChildren.find(key);
    return found != mChildren.end() ? &found->second : nullptr;
}

XMLNode& XMLNode::CreateChild(const KRB::UTF8String& key)
{
    return mChildren[key];
}

std::vector<const XMLNode*> XMLNode::GetIndexedChildren(std::string_view prefix, std::uint32_t count) const
{
    // Ordered by number, because as text "item10" comes before "item2".
    std::map<std::uint32_t, const XMLNode*> byIndex;
    for (const auto& [key, child] : mChildren) {
        if (!key.starts_with(prefix))
            continue;
        std::uint32_t index = 0;
        std::from_chars(key.data() + prefix.size(), key.data() + key.size(), index);
        // Rebuilding the key admits only its exact form: with prefix "item" and count 3, "item2"
        // passes, while "item02", "item2x", a bare "item" and "item3" don't.
        if (index < count && key == CreateKeyWithIndex(prefix, index))
            byIndex[index] = &child;
    }

    std::vector<const XMLNode*> children;
    children.reserve(byIndex.size());
    for (const auto& [index, child] : byIndex)
        children.push_back(child);
    return children;
}

std::optional<SerializeableValue> XMLNode::FindValue(const KRB::UTF8String& key) const
{
    const auto found = mValues.find(key);
    if (found == mValues.end())
        return std::nullopt;
    return found->second;
}

void XMLNode::SetValue(const KRB::UTF8String& key, SerializeableValue value)
{
    mValues.insert_or_assign(key, std::move(value));
}

KRB::UTF8String CreateKeyWithIndex(std::string_view prefix, std::uint32_t index)
{
    return KRB::UTF8String(prefix) + std::to_string(index);
}

} // namespace HSK
