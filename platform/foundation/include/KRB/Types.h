/*
 * Supplies the result codes, exceptions, pixel geometry and string conversions that KRB code
 * shares. Strings, views and identifiers are aliases of the vyrcore types, so they pass between
 * the two namespaces unconverted. `SizeOf` and `RectOf` convert between rectangles with signed
 * edges and sizes with unsigned sides, which is why both depend on the range of their input.
 */
#pragma once

#include <vyrcore/Guid.h>
#include <vyrcore/ImmutableString.h>
#include <vyrcore/Strings.h>

#include <cstdint>
#include <stdexcept>

namespace KRB {

using vyrcore::UTF16String;
using vyrcore::UTF16View;
using vyrcore::UTF8String;
using vyrcore::utility::Guid;
using vyrcore::utility::ImmutableString;

/// A result code: negative on failure.
using Result = std::int32_t;

inline constexpr Result kSuccess = 0;
// The set top bit makes the cast value negative, here -2147483648, which is what `Failed` looks
// for.
inline constexpr Result kResult_Failure = static_cast<Result>(0x80000000);
inline constexpr Result kResult_NoInterface = static_cast<Result>(0xA00A0001);

constexpr bool Failed(Result result)
{
    // Zero and positive codes both count as success.
    return result < 0;
}

class Exception : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// An empty interface reference was used, or an object lacks an interface that it must have.
class NullInterfaceException : public Exception
{
public:
    NullInterfaceException()
        : Exception("A required interface is missing.")
    {}
};

struct ParamPoint
{
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const ParamPoint&, const ParamPoint&) = default;
};

struct ParamDimension
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    friend bool operator==(const ParamDimension&, const ParamDimension&) = default;
};

/// Whole pixels; `right` and `bottom` lie outside.
struct ParamRect
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    // Swapped edges count as empty too: left 10 and right 4 give a width of -6.
    bool IsEmpty() const { return right <= left || bottom <= top; }

    friend bool operator==(const ParamRect&, const ParamRect&) = default;
};

/// Of a rectangle that is not upside down.
inline ParamDimension SizeOf(const ParamRect& rect)
{
    // A negative width would wrap: -1 becomes 4294967295.
    return {static_cast<std::uint32_t>(rect.Width()), static_cast<std::uint32_t>(rect.Height())};
}

/// From 0, 0.
inline ParamRect RectOf(ParamDimension size)
{
    // A side above 2147483647 would turn negative, and `IsEmpty` would then be true.
    return {0, 0, static_cast<std::int32_t>(size.width), static_cast<std::int32_t>(size.height)};
}

inline UTF16String MakeString(std::string_view text)
{
    return vyrcore::ToUTF16(text);
}

inline UTF8String MakeStdString(UTF16View text)
{
    return vyrcore::ToUTF8(text);
}

} // namespace KRB
