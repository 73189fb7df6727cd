#pragma once

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace support {

/// How many bytes the process has read since this was made, as the system counts every read of every thread, from
/// files and pipes alike, whether the page cache answered it or the disk. What is mapped into memory is not counted.
class BytesReadWatch
{
public:
    BytesReadWatch()
        : mStart(ReadCount())
    {}

    std::uint64_t GetRise() const { return ReadCount() - mStart; }

private:
    static std::uint64_t ReadCount()
    {
        std::ifstream counts("/proc/self/io");
        for (std::string name; counts >> name;) {
            std::uint64_t count = 0;
            if (name == "rchar:" && counts >> count)
                return count;
        }
        throw std::runtime_error("the system doesn't say how much this process has read");
    }

    std::uint64_t mStart = 0;
};

} // namespace support
