#pragma once

#include <HSK/Clips.h>

#include <vector>

namespace HSK {

/// An entry of a project, or one that could be added to it. It also answers for `IProperties`. Any thread.
class IProjectItem : public virtual KRB::KRBUnknown
{
public:
    static constexpr KRB::Guid kInterfaceID = KRB::Guid::StringToGUID("C2F6937A-5D18-4E0B-A7C9-14B8E06D35F2");

    enum class Type { Clip = 1 };

    virtual Type GetType() const = 0;
    virtual KRB::UTF16String GetName() const = 0;
};

using ProjectItemRef = KRB::InterfaceRef<IProjectItem>;
using ProjectItems = std::vector<ProjectItemRef>;

/// Of a project item that stands for a clip.
class IClipProjectItem : public virtual KRB::KRBUnknown
{
public:
    static constexpr KRB::Guid kInterfaceID = KRB::Guid::StringToGUID("5F3E2582-307A-4AF4-ADCF-DEE65B0DF1E4");

    virtual MasterClipRef GetMasterClip() const = 0;
};

/// A boolean property of a project item. Never destroyed.
extern const ImmutableString& kProjectItemMarkedForNotImportPropertyKey;

namespace ProjectItemFactory {

/// Named after the clip's file.
ProjectItemRef CreateClipProjectItem(const MasterClipRef& clip);

/// Probes the file, so it is for worker threads. Empty when the file is not media.
ProjectItemRef CreateProjectItemForFile(const KRB::UTF16String& path);

} // namespace ProjectItemFactory

namespace ProjectItemUtils {

/// Empty when the item is, or is not a clip.
MasterClipRef GetMasterClip(const ProjectItemRef& item);

void UpdateProjectItemWithInOutPoints(const ProjectItemRef& item, TickTime in, TickTime out);

} // namespace ProjectItemUtils

/// User-interface thread only.
class IIngestSettings : public virtual KRB::KRBUnknown
{
public:
    static constexpr KRB::Guid kInterfaceID = KRB::Guid::StringToGUID("0D94A7F2-E3B6-4851-BC0A-79F52D8E6143");

    virtual bool IsEnabled() const = 0;

    /// Broadcasts `IngestSettingsChangedMessage` when that is a change.
    virtual void SetEnabled(bool enabled) = 0;
};

/// User-interface thread only.
class IProject : public virtual KRB::KRBUnknown
{
public:
    static constexpr KRB::Guid kInterfaceID = KRB::Guid::StringToGUID("73E1B8C5-46DA-409F-9B2E-D0A6F4C78159");

    virtual KRB::InterfaceRef<IIngestSettings> GetIngestSettings() = 0;
    virtual ImmutableString GetStationID() const = 0;

    virtual const ProjectItems& GetItems() const = 0;
    virtual void AddItem(ProjectItemRef item) = 0;
};

using ProjectRef = KRB::InterfaceRef<IProject>;

ProjectRef CreateProject();

/// On the project's station.
struct IngestSettingsChangedMessage : KRB::MessageImpl<IngestSettingsChangedMessage>
{
    explicit IngestSettingsChangedMessage(ProjectRef project)
        : mProject(std::move(project))
    {}
    ProjectRef mProject;
};

} // namespace HSK
