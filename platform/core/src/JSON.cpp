/*
 * Turns JSONValue trees into JSON text and back. For writing, a Writer walks the tree recursively
 * and appends to one string, with a shared depth counter for the indentation. For reading,
 * Boost.JSON parses the whole text first, then Convert copies the result. Strings and member names
 * are escaped on the way out and unescaped on the way in.
 */
#include <vyrcore/JSON.h>

#include <vyrcore/Error.h>
#include <vyrcore/Escaping.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <cmath>

namespace vyrcore::serialization {
namespace {

namespace json = boost::json;

class Writer
{
public:
    explicit Writer(bool pretty)
        : mPretty(pretty)
    {}

    UTF8String TakeText() { return std::move(mText); }

    void Write(const JSONValue& value)
    {
        // NaN and the infinities have no JSON form, so they become null and read back as an empty
        // value. A type not tested for here, such as int, reaches the last branch, where the cast
        // throws boost::bad_any_cast.
        if (value.empty())
            mText += "null";
        else if (const auto* array = boost::any_cast<JSONArray>(&value))
            WriteEach('[', *array, ']');
        else if (const auto* object = boost::any_cast<JSONObject>(&value))
            WriteEach('{', *object, '}');
        else if (const auto* number = boost::any_cast<double>(&value))
            mText += json::serialize(std::isfinite(*number) ? json::value(*number) : json::value());
        else if (const auto* flag = boost::any_cast<bool>(&value))
            mText += *flag ? "true" : "false";
        else
            WriteString(boost::any_cast<const UTF8String&>(value));
    }

private:
    static constexpr std::size_t kIndent = 4;

    void Write(const JSONObject::value_type& member)
    {
        WriteString(member.first);
        mText += mPretty ? ": " : ":";
        Write(member.second);
    }

    void WriteString(std::string_view bytes)
    {
        mText += json::serialize(json::string_view(EscapeBytes(bytes, ControlCharacters::Keep)));
    }

    template <class Container>
    void WriteEach(char open, const Container& elements, char close)
    {
        mText += open;
        ++mDepth;
        const char* separator = "";
        for (const auto& element : elements) {
            mText += std::exchange(separator, ",");
            BreakLine();
            Write(element);
        }
        // Lowered before the last break, so that the closing bracket lines up with the line that
        // opened it. An empty container gets no break and gives [] or {}.
        --mDepth;
        if (!elements.empty())
            BreakLine();
        mText += close;
    }

    void BreakLine()
    {
        if (mPretty)
            mText.append("\n").append(mDepth * kIndent, ' ');
    }

    const bool mPretty;
    std::size_t mDepth = 0;
    UTF8String mText;
};

// The parser bounds the nesting, and with it this recursion.
JSONValue Convert(const json::value& value)
{
    if (const json::array* elements = value.if_array()) {
        JSONArray array;
        for (const json::value& element : *elements)
            array.push_back(Convert(element));
        return array;
    }
    if (const json::object* members = value.if_object()) {
        // Names that are equal once unescaped share one entry, and the later value wins.
        JSONObject object;
        for (const json::key_value_pair& member : *members)
            object[UnescapeBytes(member.key())] = Convert(member.value());
        return object;
    }
    if (const json::string* text = value.if_string())
        return UnescapeBytes(*text);
    if (const bool* flag = value.if_bool())
        return *flag;
    // Integers become double too, so one beyond 2^53 may be rounded. Null gives an empty value.
    return value.is_number() ? JSONValue(value.to_number<double>()) : JSONValue();
}

} // namespace

void AppendToArray(JSONValue& array, JSONValue element)
{
    // An empty value becomes an array on first use; any other type makes the cast throw.
    if (array.empty())
        array = JSONArray();
    boost::any_cast<JSONArray&>(array).push_back(std::move(element));
}

UTF8String GetJSONUTF8String(const JSONValue& value, bool pretty)
{
    Writer writer(pretty);
    writer.Write(value);
    return writer.TakeText();
}

JSONValue JSONParse(std::string_view text)
{
    json::error_code error;
    const json::value value = json::parse(text, error);
    // Empty text is an error too, as is anything but white space after the value.
    if (error)
        throw Error("$$$/vyrcore/serialization/Error/InvalidJSON=The text is not valid JSON.");
    return Convert(value);
}

} // namespace vyrcore::serialization
