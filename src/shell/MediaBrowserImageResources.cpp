/*
 * Keeps one process-wide source of the library's icons and hands out functions through which
 * picture buttons fetch them.
 */
#include "shell/MediaBrowserImageResources.h"

#include "views/LibraryResources.h"

#include <boost/smart_ptr/make_shared_object.hpp>

namespace vyrmediabrowser {

using namespace vyrui::utility;

MediaBrowserImageResources& MediaBrowserImageResources::GetInstance()
{
    static auto* const sInstance = new MediaBrowserImageResources;
    return *sInstance;
}

vyrcore::utility::ModuleHandle MediaBrowserImageResources::GetThisModuleHandle()
{
    return GetLibraryResources();
}

// The image provider is built from the resource manager, so `mResourceManager` must stay declared
// before it.
MediaBrowserImageResources::MediaBrowserImageResources()
    : mResourceManager(boost::make_shared<OS_ResourceManager>(GetThisModuleHandle()))
    , mImageProvider(mResourceManager, *this)
{}

ImageSupplyFunction MediaBrowserImageResources::MakeImageSupplyFunction() const
{
    // Captures a bare `this`, which holds only because the instance is never destroyed.
    return [this](PictureSupplyMessage& message) { GetImageProvider().ProvideImage(message); };
}

} // namespace vyrmediabrowser
