#pragma once

#include <KRB/Messaging.h>

namespace TXV {

/// On `KRB::kStation_DirectoryChange`: the content of a watched folder changed.
struct DirectoryChangedMessage : KRB::MessageImpl<DirectoryChangedMessage>
{
    explicit DirectoryChangedMessage(KRB::UTF16String path)
        : mPath(std::move(path))
    {}
    KRB::UTF16String mPath;
};

/// On the provider host's station: a volume was mounted or unmounted.
struct VolumeChangedMessage : KRB::MessageImpl<VolumeChangedMessage>
{};

} // namespace TXV
