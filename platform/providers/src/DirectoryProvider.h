/*
 * Declares the provider that lists folders from the disk and builds the lists of root containers
 * that have no folder.
 */
#pragma once

#include <PVD/Provider.h>

namespace PVD {

/// Shows the folders of the file system, and the root containers.
class DirectoryProvider final : public Provider
{
public:
    DirectoryProvider();

    Suitability CanProvideFor(const UTF16String& path, const TypeErasedValue& state, const DirectoryContents& contents,
                              const AbortFunction& isAborted) const override;
    void ReadContent(const ContentQuery& query, ContentReply reply) override;
    void ReadContainers(const ContentQuery& query, ContentReply reply) override;
    // Stops at the first entry that qualifies, so a no costs a pass over the whole folder.
    void ReadHasContainers(const ContentQuery& query, PossibleContentReply reply) override;
    const ProjectItemProvider* GetProjectItemProvider() const override;
    // Holds for the container itself, and for a changed root container whose folder is the
    // container or lies above it.
    bool DependsOn(const UTF16String& container, const UTF16String& changedPath) const override;
};

} // namespace PVD
