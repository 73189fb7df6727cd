#pragma once

#include <boost/assert/source_location.hpp>

#include <stdexcept>
#include <string_view>

namespace vyrcore {

/// The core library's error; `what()` is the localised text of its key.
class Error : public std::runtime_error
{
public:
    static constexpr int kDefaultLevel = 0;

    explicit Error(std::string_view messageKey, int level = kDefaultLevel);
    int GetLevel() const { return mLevel; }

private:
    int mLevel;
};

/// Logs the expression and its place, then throws "An input contract violation has occurred!".
[[noreturn]] void ReportContractViolation(std::string_view expression,
                                          boost::source_location where = BOOST_CURRENT_LOCATION);

/// Throws "Invalid type conversion.".
[[noreturn]] void ThrowInvalidTypeConversion();

/// A downcast that throws when the object is of another class. Null stays null.
template <class To, class From>
To* CheckedCast(From* object)
{
    auto* converted = dynamic_cast<To*>(object);
    if (object && !converted)
        ThrowInvalidTypeConversion();
    return converted;
}

/// Writes one line to standard error. Any thread.
void LogError(std::string_view message);

} // namespace vyrcore

/// Checks a precondition, in every kind of build.
#define VYR_REQUIRE(condition) ((condition) ? void() : ::vyrcore::ReportContractViolation(#condition))
