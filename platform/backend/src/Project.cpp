/*
 * Holds a project's items and turns media files into them. `CreateProjectItemForFile` probes a
 * path, wraps the result in a master clip and that in an item. `GetMasterClip` goes the other way,
 * from item to clip, and changes of in and out points pass through it.
 */
#include <HSK/Project.h>

#include "Properties.h"

#include <KRB/Paths.h>

namespace HSK {
namespace {

class ClipProjectItem final : public KRB::Implements<ClipProjectItem, IProjectItem, IClipProjectItem, Properties>
{
public:
    explicit ClipProjectItem(MasterClipRef clip)
        : mClip(std::move(clip))
    {}

    Type GetType() const override { return Type::Clip; }
    MasterClipRef GetMasterClip() const override { return mClip; }

    KRB::UTF16String GetName() const override
    {
        // Worked out from the media's path at each call; the item stores no name.
        return KRB::PathUtils::GetFullFilePart(MasterClipUtils::GetMediaFilePath(mClip));
    }

private:
    const MasterClipRef mClip;
};

/// It is its own ingest settings, so that whoever holds those can't outlive the project that they announce.
class Project final : public KRB::Implements<Project, IProject, IIngestSettings>
{
public:
    KRB::InterfaceRef<IIngestSettings> GetIngestSettings() override { return KRB::InterfaceRef<IIngestSettings>(this); }
    ImmutableString GetStationID() const override { return mStation; }
    const ProjectItems& GetItems() const override { return mItems; }
    void AddItem(ProjectItemRef item) override { mItems.push_back(std::move(item)); }

    bool IsEnabled() const override { return mIngestEnabled; }

    void SetEnabled(bool enabled) override
    {
        // The new value is stored before the broadcast, so a listener that reads `IsEnabled` sees
        // it; setting the same value again sends nothing.
        if (std::exchange(mIngestEnabled, enabled) != enabled)
            KRB::StationUtils::BroadcastMessage(mStation, IngestSettingsChangedMessage(ProjectRef(this)));
    }

private:
    KRB::UniqueStation mStation;
    ProjectItems mItems;
    bool mIngestEnabled = false;
};

} // namespace

// Allocated and never freed, so the key can still be used while other statics are destroyed.
const ImmutableString& kProjectItemMarkedForNotImportPropertyKey =
    *new ImmutableString("hsk.projectitem.markedfornotimport");

ProjectItemRef ProjectItemFactory::CreateClipProjectItem(const MasterClipRef& clip)
{
    return KRB::Make<ClipProjectItem>(clip);
}

ProjectItemRef ProjectItemFactory::CreateProjectItemForFile(const KRB::UTF16String& path)
{
    std::optional<QRW::MediaFileInfo> file = QRW::ProbeMediaFile(path);
    // A path for which the probe finds nothing gives a null item.
    return file ? CreateClipProjectItem(CreateMasterClip(*std::move(file))) : nullptr;
}

MasterClipRef ProjectItemUtils::GetMasterClip(const ProjectItemRef& item)
{
    // An item without `IClipProjectItem` yields a null clip, which makes
    // `UpdateProjectItemWithInOutPoints` do nothing.
    const auto clipItem = item.Query<IClipProjectItem>();
    return clipItem ? clipItem->GetMasterClip() : nullptr;
}

void ProjectItemUtils::UpdateProjectItemWithInOutPoints(const ProjectItemRef& item, TickTime in, TickTime out)
{
    if (const MasterClipRef clip = GetMasterClip(item))
        clip->SetInOutPoints(in, out);
}

ProjectRef CreateProject()
{
    return KRB::Make<Project>();
}

} // namespace HSK
