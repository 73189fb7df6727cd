#pragma once

#include <PVD/ProjectItemProvider.h>
#include <PVD/Provider.h>

#include <boost/function.hpp>

#include <memory>

namespace vyrui::ui {
class UI_Menu;
}

namespace PVD {

/// Localisation keys by field name.
using FieldLabelMap = std::map<UTF16String, UTF16String>;

/// A provider as the panel sees it: it turns questions into requests, and the provider's answers into messages.
/// `Provider` says what each operation means. It lives as long as the process. User-interface thread only, except for
/// the description, `CanProvideFor` and `GetProjectItemProvider`.
class ProviderWrapper
{
public:
    using ProgressCallback = boost::function<void(const UTF16String& text, const double& fraction)>;
    using UnavailableCallback = boost::function<void(const UTF16String& text)>;

    explicit ProviderWrapper(std::shared_ptr<Provider> provider);
    ProviderWrapper(const ProviderWrapper&) = delete;
    ProviderWrapper& operator=(const ProviderWrapper&) = delete;

    Provider& GetProvider() const { return *mProvider; }

    const UTF16String& GetIdentification() const { return mProvider->GetDescription().mIdentification; }
    const UTF16String& GetUIString() const { return mProvider->GetDescription().mUIString; }
    bool IsSelectable() const { return mProvider->GetDescription().mIsSelectable; }
    bool IsProjectBasedProvider() const { return mProvider->GetDescription().mIsProjectBased; }
    bool IsRestrictedToMediaOnlyViews() const { return mProvider->GetDescription().mIsRestrictedToMediaOnlyViews; }
    bool ShouldCheckFilter() const { return mProvider->GetDescription().mChecksFilter; }

    FieldSet GetFieldList() const;
    std::vector<UTF16String> GetDefaultFieldList() const;
    FieldLabelMap GetFieldLabelList() const;

    /// `Suitability::None` when the provider throws.
    Suitability CanProvideFor(const UTF16String& path, const TypeErasedValue& state, const DirectoryContents& contents,
                              const AbortFunction& isAborted) const;

    /// A content request keeps the callbacks that were set when it was made, so panels that share a provider each set
    /// their own before they ask. They are called on any thread, but never once the request is answered or aborted.
    void SetGetContentProgressCallback(ProgressCallback callback);
    void SetGetContentUnavailableCallback(UnavailableCallback callback);

    /// Answered by `GetContentMessage`.
    ProviderRequestRef RequestContent(const UTF16String& path, const TypeErasedValue& state, const FieldSet& fields,
                                      const KRB::ImmutableString& station) const;

    /// Answered by `GetThumbnailMessage`.
    ProviderRequestRef RequestThumbnail(KRB::ObjectPtr<ProviderThumbnailRequestData> data,
                                        const KRB::ImmutableString& station) const;
    unsigned GetMaximumThumbnailHeight(unsigned height) const;

    ItemMap GetProviderLibraryItems() const;

    /// May be null.
    const ProjectItemProvider* GetProjectItemProvider() const;

    bool ShouldMonitorPath(const UTF16String& path) const;
    void MonitorPath(const UTF16String& path, const TypeErasedValue& state) const;
    void StopMonitoringPath(const UTF16String& path, const TypeErasedValue& state) const;

    /// Whether `path` is the container `current`, or a folder below it whose changes show in it.
    bool IsCurrentOrDescendentDirectory(const UTF16String& current, const UTF16String& path) const;

    /// Appends the provider's entries.
    void PostProcessContextMenu(vyrui::ui::UI_Menu& menu, const std::vector<UTF16String>& paths,
                                const ValueList& states) const;

    /// Each answers whether the identifier is one of the provider's.
    bool OnMenuItemID(unsigned id, const std::vector<UTF16String>& paths, const ValueList& states) const;
    bool OnMenuItemIDStatus(unsigned id, const std::vector<UTF16String>& paths, const ValueList& states,
                            bool& enabled) const;

    bool DoesPathSupportVersionCommand(const UTF16String& path, const TypeErasedValue& state) const;
    UTF16String GetVersionInfoString(const UTF16String& path, const TypeErasedValue& state) const;

    bool HasCustomUI() const;

    /// False, with nothing filled in, when the provider has no button.
    bool GetCustomUIControlButtonParams(CustomUIButton::ImageSupply& supplyImage, KRB::UTF8String& imageBaseName,
                                        UTF16String& toolTip) const;

    /// A new view; may be null.
    boost::intrusive_ptr<CustomUIView> GetCustomUISubView(const UTF16String& path, const TypeErasedValue& state) const;

private:
    const std::shared_ptr<Provider> mProvider;
    ProgressCallback mProgressCallback;
    UnavailableCallback mUnavailableCallback;
};

} // namespace PVD
