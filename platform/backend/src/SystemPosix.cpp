// Every call that this floor makes to the operating system.

#include "System.h"

#include <vyrcore/Files.h>

#include <fcntl.h>
#include <unistd.h>

namespace HSK::system {

void PrefetchFile(const KRB::UTF16String& path, std::int64_t bytes)
{
    if (vyrcore::filesupport::File(path).GetStatus().mKind != vyrcore::filesupport::FileKind::Regular)
        return;
    const int file = ::open(KRB::MakeStdString(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return;
    ::posix_fadvise(file, 0, bytes, POSIX_FADV_WILLNEED);
    ::close(file);
}

} // namespace HSK::system
