/*
 * Reads and writes trees of `XMLNode` as XML settings files. On the way in, `ReadXMLFile` has
 * pugixml parse the text and `ReadNode` copy it into nodes, with `ParseValue` picking each value's
 * type by name; on the way out, `WriteNode` does the reverse through the `Format` overloads. The
 * registered reader and writer classes wrap these functions around a root of their own.
 * `LockForMerging` serves callers that read, merge and write back as one step.
 */
#include "XMLFormat.h"

#include <vyrcore/Error.h>
#include <vyrcore/Escaping.h>
#include <vyrcore/Files.h>

#include <pugixml.hpp>

#include <array>
#include <charconv>
#include <map>
#include <mutex>
#include <sstream>

namespace HSK {
namespace {

using KRB::UTF8String;
using vyrcore::serialization::UnescapeBytes;

constexpr int kFormatVersion = 1;

// Both are far beyond any real settings file. They keep a damaged one from using up the stack or the memory.
constexpr int kDeepestNesting = 64;
constexpr std::uint64_t kLargestFile = std::uint64_t{32} << 20;

// In the order of `SerializeableValue`'s alternatives.
constexpr std::array kTypeNames{"bool", "uint32", "uint64", "float", "string"};
static_assert(kTypeNames.size() == std::variant_size_v<SerializeableValue>);

UTF8String Format(const UTF8String& text)
{
    // XML 1.0 can't hold most control characters, not even as references, so they are escaped too.
    return EscapeBytes(text, vyrcore::serialization::ControlCharacters::Escape);
}

UTF8String Format(bool flag)
{
    return flag ? "true" : "false";
}

// Unlike the C library's, these conversions are exact and ignore the locale.
template <class Number>
UTF8String Format(Number number)
{
    // Room for the 20 digits of the largest `uint64`; the shortest exact form of a float needs
    // fewer.
    std::array<char, sizeof "18446744073709551615"> text{};
    return {text.data(), std::to_chars(text.data(), text.data() + text.size(), number).ptr};
}

template <class T>
std::optional<T> Parse(std::string_view text)
{
    if constexpr (std::is_same_v<T, UTF8String>) {
        return UnescapeBytes(text);
    } else if constexpr (std::is_same_v<T, bool>) {
        return text == "true" || text == "false" ? std::optional(text == "true") : std::nullopt;
    } else {
        T number{};
        const char* end = text.data() + text.size();
        const auto result = std::from_chars(text.data(), end, number);
        // The whole text must be a number in range: for `uint32`, "12" gives 12, while "12x", an
        // empty text and "4294967296" give nothing.
        return result.ec == std::errc() && result.ptr == end ? std::optional(number) : std::nullopt;
    }
}

template <std::size_t Index = 0>
std::optional<SerializeableValue> ParseValue(std::string_view type, std::string_view data)
{
    // Tries the names in turn: "uint64" fails at 0 and 1 and is parsed as alternative 2. An
    // unknown name runs off the end and gives nothing, as does data that doesn't fit its type.
    if constexpr (Index < kTypeNames.size()) {
        if (type != kTypeNames[Index])
            return ParseValue<Index + 1>(type, data);
        if (auto value = Parse<std::variant_alternative_t<Index, SerializeableValue>>(data))
            return SerializeableValue(std::in_place_index<Index>, *std::move(value));
    }
    return std::nullopt;
}

bool ReadNode(pugi::xml_node element, XMLNode& node, int depth)
{
    // The root has depth 0, so 64 levels below it are read and a 65th rejects the whole file.
    if (depth > kDeepestNesting)
        return false;

    node.SetKind(XMLNode::Kind{Parse<std::uint32_t>(element.attribute("kind").value()).value_or(0)});
    for (const pugi::xml_node value : element.children("value")) {
        const pugi::xml_attribute data = value.attribute("data");
        // `data.empty()` means that the attribute is missing, not that its text is empty: a string
        // with empty data is kept.
        if (auto parsed = ParseValue(value.attribute("type").value(), data.value()); parsed && !data.empty())
            node.SetValue(UnescapeBytes(value.attribute("key").value()), *std::move(parsed));
    }
    for (const pugi::xml_node child : element.children("node")) {
        // Two nodes with the same key end up as one, since `CreateChild` returns the child that is
        // there; later values replace earlier ones.
        if (!ReadNode(child, node.CreateChild(UnescapeBytes(child.attribute("key").value())), depth + 1))
            return false;
    }
    return true;
}

pugi::xml_node AppendKeyed(pugi::xml_node parent, const char* name, const UTF8String& key)
{
    pugi::xml_node element = parent.append_child(name);
    element.append_attribute("key") = Format(key).c_str();
    return element;
}

void WriteNode(const XMLNode& node, pugi::xml_node element)
{
    if (node.GetKind() != XMLNode::Kind::Plain)
        element.append_attribute("kind") = static_cast<std::uint32_t>(node.GetKind());
    for (const auto& [key, value] : node.GetValues()) {
        pugi::xml_node written = AppendKeyed(element, "value", key);
        written.append_attribute("type") = kTypeNames.at(value.index());
        written.append_attribute("data") = std::visit([](const auto& held) { return Format(held); }, value).c_str();
    }
    for (const auto& [key, child] : node.GetChildren())
        WriteNode(child, AppendKeyed(element, "node", key));
}

class XMLFileReader final : public KRB::Implements<XMLFileReader, IXMLFileReader>
{
public:
    KRB::Result ReadFile(const KRB::UTF16String& path) override
    {
        std::optional<XMLNode> root = ReadXMLFile(path);
        // After a failed read the root is empty, not left over from an earlier file.
        mRoot = root ? std::move(*root) : XMLNode();
        return root ? KRB::kSuccess : KRB::kResult_Failure;
    }

    const XMLNode& GetRoot() const override { return mRoot; }

private:
    XMLNode mRoot;
};

class XMLFileWriter final : public KRB::Implements<XMLFileWriter, IXMLFileWriter>
{
public:
    XMLNode& GetRoot() override { return mRoot; }
    KRB::Result WriteFile(const KRB::UTF16String& path) override { return WriteXMLFile(path, mRoot); }

private:
    XMLNode mRoot;
};

// Registers both classes during static initialisation; the variable exists only to run the lambda.
[[maybe_unused]] const bool kRegistered = [] {
    KRB::RegisterClass(kXMLFileReaderClassID, [] { return KRB::Make<XMLFileReader>(); });
    KRB::RegisterClass(kXMLFileWriterClassID, [] { return KRB::Make<XMLFileWriter>(); });
    return true;
}();

} // namespace

std::optional<XMLNode> ReadXMLFile(const KRB::UTF16String& path)
{
    const vyrcore::filesupport::File file(path);
    // The size is checked before anything is read; a file of exactly 32 MiB still passes.
    std::optional<UTF8String> text = file.Size() <= kLargestFile ? file.ReadAll() : std::nullopt;
    pugi::xml_document document;
    // Parsing in place leaves the document pointing into `text`, which must therefore outlive it
    // and stay untouched meanwhile.
    if (!text || !document.load_buffer_inplace(text->data(), text->size(), pugi::parse_default, pugi::encoding_utf8))
        return std::nullopt;

    const pugi::xml_node element = document.child("settings");
    XMLNode root;
    if (element.empty() || !ReadNode(element, root, 0))
        return std::nullopt;
    return root;
}

KRB::Result WriteXMLFile(const KRB::UTF16String& path, const XMLNode& root)
{
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("settings");
    element.append_attribute("version") = kFormatVersion;
    WriteNode(root, element);

    std::ostringstream text;
    document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    // A link may lead to anything of the user's; only settings are replaced there.
    const auto isSettingsFile = [](const KRB::UTF16String& target) { return ReadXMLFile(target).has_value(); };
    const std::error_code error = vyrcore::filesupport::File(path).ReplaceContents(text.view(), isSettingsFile);

    // Settings are saved as they change, so a failure that goes on is told once, until a save succeeds.
    static std::mutex sMutex;
    static std::map<KRB::UTF16String, std::string> sToldFailures;
    const std::lock_guard lock(sMutex);
    if (!error) {
        sToldFailures.erase(path);
        return KRB::kSuccess;
    }
    // Logs when this path has no failure on record or the message differs from the last one told.
    if (auto [told, isNew] = sToldFailures.try_emplace(path, error.message());
        isNew || told->second != error.message()) {
        told->second = error.message();
        vyrcore::LogError("can't save " + KRB::MakeStdString(path) + ": " + error.message());
    }
    return KRB::kResult_Failure;
}

vyrcore::filesupport::FileLock LockForMerging(const KRB::UTF16String& path)
{
    // Far longer than another program holds it for a merge, and short enough for the user-interface thread.
    constexpr auto kPatience = std::chrono::milliseconds(500);
    // The lock has a file of its own because a save renames a new file over `path`, and a lock on
    // the old one would no longer keep others out. Hold the result through reading, merging and
    // writing.
    return {path + u".lock", kPatience};
}

} // namespace HSK
