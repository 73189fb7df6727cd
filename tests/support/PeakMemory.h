#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace support {

/// How far the memory that the process holds has risen above what it held when this was made, at its highest.
/// The system keeps one high-water mark for the process, so two of these must not overlap.
class PeakMemoryWatch
{
public:
    /// ThreadSanitizer keeps a shadow of each byte that the program touches, several times its size, and
    /// AddressSanitizer keeps up to a quarter of a gigabyte of freed blocks in quarantine before it reuses them, so
    /// that the process's memory no longer tells what the program holds.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    static constexpr bool kTellsWhatTheProgramHolds = false;
#else
    static constexpr bool kTellsWhatTheProgramHolds = true;
#endif

    PeakMemoryWatch()
    {
        std::ofstream("/proc/self/clear_refs") << kResetHighWaterMark;
        mStart = ReadStatus("VmRSS:");
    }

    std::uint64_t GetRise() const
    {
        const std::uint64_t peak = ReadStatus("VmHWM:");
        return peak > mStart ? peak - mStart : 0;
    }

private:
    static constexpr char kResetHighWaterMark = '5';
    static constexpr std::uint64_t kBytesPerKilobyte = 1024;

    static std::uint64_t ReadStatus(const std::string& field)
    {
        std::ifstream status("/proc/self/status");
        for (std::string name; status >> name;) {
            std::uint64_t kilobytes = 0;
            if (name == field && status >> kilobytes)
                return kilobytes * kBytesPerKilobyte;
        }
        return 0;
    }

    std::uint64_t mStart = 0;
};

} // namespace support
