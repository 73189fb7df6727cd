/*
 * Compares two texts in stages, each deciding only what the earlier ones left equal: emptiness,
 * sizes by unit and number, a walk that takes digit runs by value and other characters without
 * case, and last the plain code units. The helpers shorten views from the front, so no text is
 * copied.
 */
#include "ListOrder.h"

#include <algorithm>
#include <array>
#include <compare>
#include <optional>
#include <utility>

namespace host {
namespace {

using vyrcore::UTF16View;

/// The power of 1024 that the unit stands for, then the number before it. A size is written in the largest unit
/// that fits, so these sort as the sizes do.
using Size = std::pair<std::ptrdiff_t, double>;

// The index is the power of 1024. The space belongs to the match, so "5KB" is no size.
constexpr std::array<UTF16View, 7> kUnits{u" bytes", u" KB", u" MB", u" GB", u" TB", u" PB", u" EB"};

bool IsDigit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

/// Takes the digits off the front of `text`.
UTF16View TakeDigits(UTF16View& text)
{
    const UTF16View digits(text.begin(), std::ranges::find_if_not(text, IsDigit));
    text.remove_prefix(digits.size());
    return digits;
}

// "1.50 KB" gives {1, 1.5} and "900 bytes" gives {0, 900}. Text after the unit makes it no size.
std::optional<Size> ParseSize(UTF16View text)
{
    constexpr double kBase = 10;

    const UTF16View whole = TakeDigits(text);
    if (whole.empty())
        return std::nullopt;
    UTF16View decimals;
    if (text.starts_with(u'.')) {
        text.remove_prefix(1);
        decimals = TakeDigits(text);
    }
    const auto unit = text == u" byte" ? kUnits.begin() : std::ranges::find(kUnits, text);
    if (unit == kUnits.end())
        return std::nullopt;

    double number = 0;
    for (const char16_t digit : whole)
        number = number * kBase + (digit - u'0');
    double place = 1;
    for (const char16_t digit : decimals)
        number += (digit - u'0') * (place /= kBase);
    return Size(unit - kUnits.begin(), number);
}

/// Of any length: they are never converted.
std::weak_ordering CompareNumbers(UTF16View first, UTF16View second)
{
    // Without leading zeros the longer number is the larger. For "000" the search finds nothing,
    // and min cuts that down to the length, so it becomes empty and equals "0".
    for (UTF16View* digits : {&first, &second})
        digits->remove_prefix(std::min(digits->find_first_not_of(u'0'), digits->size()));
    return first.size() != second.size() ? first.size() <=> second.size() : first <=> second;
}

std::weak_ordering CompareNaturally(UTF16View first, UTF16View second)
{
    using vyrcore::utility::LessIgnoringCase;

    while (!first.empty() && !second.empty()) {
        if (IsDigit(first.front()) && IsDigit(second.front())) {
            // Both runs are taken off even when they are equal, so the loop advances.
            if (const auto order = CompareNumbers(TakeDigits(first), TakeDigits(second)); order != 0)
                return order;
            continue;
        }
        if (first.front() != second.front()) {
            if (LessIgnoringCase(first.substr(0, 1), second.substr(0, 1)))
                return std::weak_ordering::less;
            if (LessIgnoringCase(second.substr(0, 1), first.substr(0, 1)))
                return std::weak_ordering::greater;
        }
        first.remove_prefix(1);
        second.remove_prefix(1);
    }
    return first.size() <=> second.size();
}

} // namespace

bool SortsBefore(UTF16View first, UTF16View second)
{
    if (first.empty() || second.empty())
        return !second.empty();

    const auto firstSize = ParseSize(first);
    const auto secondSize = ParseSize(second);
    // Sizes come before other texts. Equal ones, such as "1.5 KB" and "1.50 KB", are left to the
    // text comparison.
    if (firstSize != secondSize)
        return firstSize && (!secondSize || *firstSize < *secondSize);

    const auto order = CompareNaturally(first, second);
    // "Take 1" and "take 1" tie until here, where the capital's lower code puts it first.
    return order != 0 ? order < 0 : first < second;
}

} // namespace host
