#pragma once

#include <vyrui/Images.h>

namespace vyrmediabrowser {

/// The library's own icons, shared by every panel of the process. User-interface thread only; never destroyed.
class MediaBrowserImageResources final : public vyrui::utility::PintrixImageResourceCache
{
public:
    static MediaBrowserImageResources& GetInstance();
    static vyrcore::utility::ModuleHandle GetThisModuleHandle();

    const vyrui::utility::ImageProvider& GetImageProvider() const { return mImageProvider; }
    const vyrui::utility::OS_ResourceManager& GetResourceManager() const { return *mResourceManager; }

    /// For a picture button: the provider's `ProvideImage`, which answers with the icon of the button's base name.
    vyrui::utility::ImageSupplyFunction MakeImageSupplyFunction() const;

private:
    MediaBrowserImageResources();

    boost::shared_ptr<vyrui::utility::OS_ResourceManager> mResourceManager;
    vyrui::utility::ImageProvider mImageProvider;
};

} // namespace vyrmediabrowser
