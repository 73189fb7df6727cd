#include "Icons.h"

#include <PVD/ProviderHost.h>
#include <PXZ/VideoFrames.h>
#include <vyrcore/Resources.h>
#include <vyrui/Pintrix.h>

#include <algorithm>

namespace PVD {

vyrcore::utility::ModuleHandle GetIconResources();

namespace {

// A thumbnail cell takes a picture of up to 128 pixels for a stand-in, and asks for the clip's own.
constexpr std::uint32_t kNaturalSide = 64;

std::string_view GetResourceName(FileCategory category)
{
    switch (category) {
    case FileCategory::Folder:
        return "Folder";
    case FileCategory::Drive:
        return "Drive";
    case FileCategory::NetworkDrive:
        return "NetworkDrive";
    case FileCategory::Video:
        return "Video";
    case FileCategory::Audio:
        return "Audio";
    case FileCategory::Still:
        return "Still";
    case FileCategory::Project:
        return "Project";
    case FileCategory::Other:
        break;
    }
    return "File";
}

std::uint32_t GetSide(KRB::ParamDimension size)
{
    const auto [smaller, larger] = std::minmax(size.width, size.height);
    if (larger == 0)
        return kNaturalSide;
    return smaller == 0 ? larger : smaller;
}

} // namespace

TXV::VideoFrameRef GetIcon(FileCategory category, KRB::ParamDimension size)
{
    static auto& sIcons = *new std::map<std::pair<FileCategory, std::uint32_t>, TXV::VideoFrameRef>;

    const std::uint32_t side = GetSide(size);
    TXV::VideoFrameRef& icon = sIcons[{category, side}];
    if (!icon) {
        const auto svg = vyrcore::utility::GetBinaryFromModule(GetIconResources(), GetResourceName(category), "svg");
        icon = PXZ::CreateArtworkFrame(
            side, side, [svg](int width, int height) { return vyrui::pintrix::RasterizeSVG(svg, width, height); });
    }
    return icon;
}

TXV::VideoFrameRef GetFolderThumbnail(std::uint32_t width, std::uint32_t height)
{
    return GetIcon(FileCategory::Folder, {width, height});
}

} // namespace PVD
