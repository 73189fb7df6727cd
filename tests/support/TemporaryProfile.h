#pragma once

#include "support/TemporaryFolder.h"

namespace support {

/// The user's profile, with a backend of its own, for as long as it lives. Every test starts in a fresh one.
class TemporaryProfile : public TemporaryFolder
{
public:
    TemporaryProfile();
    ~TemporaryProfile();

    /// Forgets all that the backend has not saved, as the next start of the program would.
    void Restart() const;

private:
    const TemporaryProfile* mOuter;
};

/// The profile that is in force.
const TemporaryProfile& Profile();

} // namespace support
