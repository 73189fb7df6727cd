#pragma once

#include <vyrmediabrowser/MediaBrowserContentManager.h>

#include <PVD/ProviderWrapper.h>
#include <vyrui/Node.h>

namespace vyrmediabrowser {

/// On the content manager's station: the container has a new view, and the panel must lay itself out again.
struct MediaBrowserCustomUIViewInstalledMessage : KRB::MessageImpl<MediaBrowserCustomUIViewInstalledMessage>
{};

/// Holds the view that a provider may offer for the open container, and keeps it in step with that container.
class MediaBrowserCustomUIContainer : public vyrui::ui::UI_SubView, public KRB::Listener
{
public:
    explicit MediaBrowserCustomUIContainer(ContentManagerPtr contentManager);
    ~MediaBrowserCustomUIContainer() override;

    /// Nothing happens when the view is for the content manager's current path already.
    void UpdateForCurrentPath();
    /// Likewise, but only when it is also that provider's.
    void UpdateForProvider(const UTF16String& providerID);

    /// The width that the view asks for; 0 without one.
    float GetCustomViewWidth() const;

    virtual void RemoveCustomUI();

    void UI_SizeChanged(const vyrui::RectF& localRect) override;

private:
    void OnStationMessage(const KRB::Message& message) override;
    void OnDirectoryChanged(const UTF16String& path);
    void InstallCustomUI(UTF16String path);
    const PVD::ProviderWrapper* FindProviderFor(const UTF16String& path, const TypeErasedValue& state) const;

    UTF16String mShownPath;
    TypeErasedValue mProviderState;
    const PVD::ProviderWrapper* mProvider = nullptr;
    UTF16String mProviderID;
    boost::intrusive_ptr<PVD::CustomUIView> mCustomView;
    KRB::UniqueStation mStation;
    ContentManagerPtr mContentManagerPtr;
};

} // namespace vyrmediabrowser
