#include <PVD/ProjectItemProvider.h>

#include <PVD/FileItems.h>
#include <QRW/FileTypes.h>

namespace PVD {
namespace {

class FileProjectItemProvider final : public ProjectItemProvider
{
public:
    KRB::Result GetProjectItems(const std::vector<UTF16String>& paths, bool /*forPreview*/,
                                HSK::ProjectItems& items) const override
    {
        const std::size_t countBefore = items.size();
        for (const UTF16String& path : paths) {
            if (auto item = HSK::ProjectItemFactory::CreateProjectItemForFile(path))
                items.push_back(std::move(item));
        }
        return items.size() > countBefore ? KRB::kSuccess : kResult_NoProjectItem;
    }

    bool CanMakeProjectItem(const UTF16String& path, const TypeErasedValue& state) const override
    {
        const bool isKnownFolder = state.GetIf<FileState>() && !IsFileState(state);
        return !isKnownFolder && QRW::GetMediaKindOfName(path) != QRW::MediaKind::None;
    }
};

} // namespace

const ProjectItemProvider& GetFileProjectItemProvider()
{
    static const auto& sProvider = *new FileProjectItemProvider;
    return sProvider;
}

} // namespace PVD
