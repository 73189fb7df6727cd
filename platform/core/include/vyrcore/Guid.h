#pragma once

#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace vyrcore::utility {

/// A 128-bit identifier.
struct Guid
{
    std::uint64_t mHigh = 0;
    std::uint64_t mLow = 0;

    /// From 32 hexadecimal digits in either case; hyphens are skipped.
    static consteval Guid StringToGUID(std::string_view text)
    {
        constexpr std::string_view kUpper = "0123456789ABCDEF";
        constexpr std::string_view kLower = "0123456789abcdef";
        constexpr int kBitsPerDigit = 4;
        constexpr int kDigitsPerHalf = 16;

        Guid guid;
        int digits = 0;
        for (const char c : text) {
            if (c == '-')
                continue;
            const auto value = kUpper.find(c) != text.npos ? kUpper.find(c) : kLower.find(c);
            if (value == text.npos)
                throw std::invalid_argument("not a hexadecimal digit");
            auto& half = digits++ < kDigitsPerHalf ? guid.mHigh : guid.mLow;
            half = half << kBitsPerDigit | value;
        }
        if (digits != 2 * kDigitsPerHalf)
            throw std::invalid_argument("not 32 digits");
        return guid;
    }

    /// Unique in the process. Any thread.
    static Guid CreateUnique();

    friend auto operator<=>(const Guid&, const Guid&) = default;
};

} // namespace vyrcore::utility
