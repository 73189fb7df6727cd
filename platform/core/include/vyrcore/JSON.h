#pragma once

#include <vyrcore/Strings.h>

#include <boost/any.hpp>

#include <map>
#include <vector>

namespace vyrcore::serialization {

/// Holds a `JSONArray`, `JSONObject`, `UTF8String`, `double` or `bool`, or nothing for null.
/// `boost::any_cast` reaches the content, and throws `boost::bad_any_cast` when it is of another kind.
using JSONValue = boost::any;
using JSONArray = std::vector<JSONValue>;
using JSONObject = std::map<UTF8String, JSONValue>;

/// Appends to an array; an empty value becomes one first.
void AppendToArray(JSONValue& array, JSONValue element);

/// Valid JSON, on one line unless `pretty`. Strings that are not valid UTF-8 come back from `JSONParse` unchanged.
UTF8String GetJSONUTF8String(const JSONValue& value, bool pretty);

/// Throws `vyrcore::Error` for a text that is not JSON.
JSONValue JSONParse(std::string_view text);

} // namespace vyrcore::serialization
