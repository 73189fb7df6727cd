#pragma once

#include <vyrcore/Resources.h>
#include <vyrui/Pintrix.h>

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>
#include <map>

namespace vyrui::utility {

/// A picture control's request for its image.
struct PictureSupplyMessage
{
    /// The control's image base name.
    UTF8String mBaseName;
    /// The answer; it stays empty when there is none.
    pintrix::Image mImage;
};

using ImageSupplyFunction = std::function<void(PictureSupplyMessage&)>;

/// The resources compiled into one module.
class OS_ResourceManager
{
public:
    explicit OS_ResourceManager(vyrcore::utility::ModuleHandle module)
        : mModule(module)
    {}

    /// The image of the resource "name.svg"; empty when there is none.
    pintrix::Image LoadImage(std::string_view name) const;

private:
    vyrcore::utility::ModuleHandle mModule;
};

/// Remembers images by name, and also that a name has none.
class PintrixImageResourceCache
{
public:
    virtual ~PintrixImageResourceCache() = default;

    pintrix::Image GetImage(std::string_view name, const OS_ResourceManager& resources);

private:
    std::map<UTF8String, pintrix::Image, std::less<>> mImages;
};

/// Hands out a module's images by name.
class ImageProvider
{
public:
    /// The cache must outlive the provider.
    ImageProvider(boost::shared_ptr<OS_ResourceManager> resources, PintrixImageResourceCache& cache);

    pintrix::Image GetThemeImage(std::string_view name) const;

    /// Answers with the image of the message's base name, or of `name`.
    void ProvideImage(PictureSupplyMessage& message) const;
    void ProvideImage(PictureSupplyMessage& message, std::string_view name) const;

private:
    boost::shared_ptr<OS_ResourceManager> mResources;
    PintrixImageResourceCache& mCache;
};

} // namespace vyrui::utility
