#pragma once

#include <memory>

namespace support {

/// Holds workers until the test lets them go. It opens when it is destroyed, so a failed test leaves none stuck.
///
///     support::Gate gate;
///     executor->CallAsynchronously(gate.GetWaiter());
///     ASSERT_TRUE(gate.WaitForArrivals(1));
class Gate
{
    struct State;

public:
    /// Calling it waits at the gate. It may outlive the gate, and be called on any number of threads.
    class Waiter
    {
    public:
        void operator()() const;

    private:
        friend Gate;
        std::shared_ptr<State> mState;
    };

    Gate();
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    ~Gate() { Open(); }

    Waiter GetWaiter() const { return mWaiter; }

    /// Blocks until the gate is open.
    void Wait() const { GetWaiter()(); }
    void Open();

    /// How often the gate has been come to, open or not.
    int GetArrivals() const;

    /// Runs no main-thread calls meanwhile. False after `kPatience`.
    [[nodiscard]] bool WaitForArrivals(int count) const;

private:
    Waiter mWaiter;
};

} // namespace support
