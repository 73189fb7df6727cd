#pragma once

#include <cstdint>
#include <string>

/// What the tests of hostile input need of the operating system. Whatever can't be had throws.
namespace robustness {

class Descriptor
{
public:
    explicit Descriptor(int number);
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();

    int Get() const { return mNumber; }

private:
    int mNumber;
};

/// Notices what any process does to a file, or in a folder.
class FileTrap
{
public:
    enum class Deed { Open, Read, Write };

    explicit FileTrap(const std::string& path, Deed deed = Deed::Open);

    /// Whether it has been done since the last call.
    bool WasSprung() const;
    /// Returns the moment that it is done; false after `kPatience`.
    bool Wait() const;

private:
    const Descriptor mEvents;
};

/// Listens on the loopback address.
class NetworkTrap
{
public:
    NetworkTrap();

    /// "127.0.0.1:port"
    std::string GetAddress() const;
    bool WasSprung() const;

private:
    const Descriptor mSocket;
};

/// A device that nothing else on the machine opens, and that never has anything to read.
class IdleDevice
{
public:
    IdleDevice();

    std::string GetPath() const;

private:
    const Descriptor mMaster;
};

/// Root may read and write anything, so while this lives a process of root's is another user's.
/// That user is given the folders first.
class OrdinaryUser
{
public:
    explicit OrdinaryUser(std::initializer_list<std::string> folders);
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;
    ~OrdinaryUser();

private:
    const bool mWasRoot;
};

/// While this lives, no file of the process grows beyond that size.
class FileSizeLimit
{
public:
    enum class Outcome { WriteFails, ProcessIsKilled };

    FileSizeLimit(std::uint64_t bytes, Outcome outcome);
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit();
};

/// The most memory that the process has held so far.
std::uint64_t GetPeakMemoryBytes();

} // namespace robustness
