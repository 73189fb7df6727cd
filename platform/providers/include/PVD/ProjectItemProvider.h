#pragma once

#include <HSK/Project.h>
#include <PVD/Items.h>

namespace PVD {

inline constexpr KRB::Result kResult_NoProjectItem = static_cast<KRB::Result>(0xA00F0001);

/// Turns a provider's items into project items.
class ProjectItemProvider
{
public:
    virtual ~ProjectItemProvider() = default;

    /// Appends an item for each path that has one; fails when none has. `forPreview` says that the items are wanted
    /// for a first look only, so that a provider may put off slow preparations. For worker threads.
    virtual KRB::Result GetProjectItems(const std::vector<UTF16String>& paths, bool forPreview,
                                        HSK::ProjectItems& items) const = 0;

    /// A guess that is cheap enough to ask of every item of a container, on the user-interface thread.
    virtual bool CanMakeProjectItem(const UTF16String& path, const TypeErasedValue& state) const = 0;
};

/// For providers whose items are media files. It guesses by the extension alone.
const ProjectItemProvider& GetFileProjectItemProvider();

} // namespace PVD
