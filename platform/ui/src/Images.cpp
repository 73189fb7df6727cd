/*
 * Loads SVG images from a module's resources and remembers them by name. A provider passes each
 * request to its cache, which turns to the resource manager only for a name it does not hold yet.
 */
#include <vyrui/Images.h>

#include "ImageSource.h"

namespace vyrui::utility {

pintrix::Image OS_ResourceManager::LoadImage(std::string_view name) const
{
    const std::string_view svg = vyrcore::utility::GetBinaryFromModule(mModule, name, "svg");
    return svg.empty() ? pintrix::Image() : pintrix::kSupplier.NewImageFromSVG(svg);
}

pintrix::Image PintrixImageResourceCache::GetImage(std::string_view name, const OS_ResourceManager& resources)
{
    auto found = mImages.find(name);
    // An empty image is stored as well, so a missing resource is looked up once. The name alone is
    // the key: `resources` matters only on the first request.
    if (found == mImages.end())
        found = mImages.emplace(name, resources.LoadImage(name)).first;
    return found->second;
}

ImageProvider::ImageProvider(boost::shared_ptr<OS_ResourceManager> resources, PintrixImageResourceCache& cache)
    : mResources(std::move(resources))
    , mCache(cache)
{}

pintrix::Image ImageProvider::GetThemeImage(std::string_view name) const
{
    return mCache.GetImage(name, *mResources);
}

void ImageProvider::ProvideImage(PictureSupplyMessage& message) const
{
    ProvideImage(message, message.mBaseName);
}

void ImageProvider::ProvideImage(PictureSupplyMessage& message, std::string_view name) const
{
    message.mImage = GetThemeImage(name);
}

} // namespace vyrui::utility
