#pragma once

#include <iterator>
#include <random>

namespace robustness {

/// The same seed gives the same throws with any standard library, which its distributions don't promise.
class Dice
{
public:
    explicit Dice(unsigned seed)
        : mEngine(seed)
    {}

    int Below(std::size_t limit) { return limit == 0 ? 0 : static_cast<int>(mEngine() % limit); }
    int Between(int least, int most) { return least + Below(most - least + 1); }
    bool OneIn(int count) { return Below(count) == 0; }
    bool Flip() { return OneIn(2); }

    /// There must be something to pick.
    template <class Range>
    auto Pick(const Range& range)
    {
        return *std::next(std::begin(range), Below(std::size(range)));
    }

    template <class T>
    T Pick(std::initializer_list<T> choices)
    {
        return Pick<std::initializer_list<T>>(choices);
    }

private:
    std::mt19937 mEngine;
};

} // namespace robustness
