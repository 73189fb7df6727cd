#pragma once

#include "shell/PictureButtons.h"
#include "shell/bars/FileTypeChoice.h"
#include "shell/bars/MediaBrowserSearchView.h"

#include <vyrmediabrowser/MediaBrowserContentManager.h>
#include <vyrui/controls/Checkbox.h>
#include <vyrui/controls/Popup.h>

namespace vyrmediabrowser {

/// The user chose a provider for the open container.
struct MediaBrowserOptionViewProviderChoiceMessage : KRB::MessageImpl<MediaBrowserOptionViewProviderChoiceMessage>
{
    explicit MediaBrowserOptionViewProviderChoiceMessage(UTF16String providerID)
        : mProviderID(std::move(providerID))
    {}
    UTF16String mProviderID;
};

/// The user clicked the button of a provider's custom view.
struct MediaBrowserToggleCustomUIViewMessage : KRB::MessageImpl<MediaBrowserToggleCustomUIViewMessage>
{
    explicit MediaBrowserToggleCustomUIViewMessage(UTF16String providerID)
        : mProviderID(std::move(providerID))
    {}
    UTF16String mProviderID;
};

/// The bar above the content: the ingest controls, the file-type and provider popups, the search box, and a button
/// for each provider that has a view of its own. It filters the content itself, and announces the rest on its station.
class MediaBrowserOptionView : public vyrui::ui::UI_SubView, public KRB::Listener
{
public:
    MediaBrowserOptionView(ContentManagerPtr contentManager, QRW::ImportableFileType fileTypes,
                           const UTF16String& additionalExtension, HSK::ProjectRef project);

    ImmutableString GetStationID() const { return mStation; }

    /// These two follow the content manager's providers and its current one.
    void UpdateProviderPopup();
    void UpdateCustomUIButtonsEnabled();

    /// Shows that provider's button as down, or no button.
    void SetCustomUIButtonState(const UTF16String& providerID, bool on);
    void SetFileTypePopupEnabled(bool enabled);

    /// The text of a disabled search box stays as it is.
    void SetSearchEditEnabled(bool enabled);
    void SetSearchEditText(UTF16String text);
    void ClearSearchEditText(bool applyFilter);
    void FocusSearchBox();
    bool OnSelectFindBoxStatus(bool& enabled) const;

    void UI_SizeChanged(const vyrui::RectF& localRect) override;

private:
    using PicturePopupPtr = boost::intrusive_ptr<vyrui::controls::UI_PicturePopup>;
    using SubViewPtr = boost::intrusive_ptr<vyrui::ui::UI_SubView>;

    PicturePopupPtr AddPicturePopup(const UTF8String& imageName, std::string_view toolTipKey,
                                    std::function<void()> onChange);
    void BuildProviderControls();
    void BuildFileTypePopup();
    void BuildIngestControls();
    void AddCustomUIButton(const PVD::ProviderWrapper& provider);
    float LayOutIngestControls();

    void DisableProviderItems();
    void CheckFileTypeItem(const UTF16String& label);
    void UpdateFileTypePopupIcon(bool filterOn, const std::set<UTF16String>& labels);

    void OnStationMessage(const KRB::Message& message) override;
    void OnProviderPopupChanged();
    void OnFileTypePopupChanged();
    void OnCustomUIButtonClicked(const vyrui::controls::UI_ControlChangedMessage& message);
    void OnSearchBoxChanged(const UTF16String& text, bool applyFilter);
    void OnIngestSettingsChanged(const HSK::ProjectRef& project);
    void OnIngestCheckboxChanged();
    void OnIngestSettingsButtonClicked();

    KRB::UniqueStation mStation;
    const ContentManagerPtr mContentManagerPtr;
    const HSK::ProjectRef mProject;

    PicturePopupPtr mProviderPopup;
    UTF8String mProviderPopupImageName;
    std::map<UTF16String, UTF16String> mProviderIDsByName;

    PicturePopupPtr mFileTypePopup;
    UTF8String mFileTypePopupImageName;
    FileTypeChoice mFileTypes;

    const boost::intrusive_ptr<MediaBrowserSearchView> mSearchView;

    const SubViewPtr mCustomUIButtonView;
    std::map<PictureButtonPtr, UTF16String> mCustomUIButtons; ///< With their providers' identifications.

    /// Null unless the configuration shows them.
    SubViewPtr mIngestView;
    boost::intrusive_ptr<vyrui::controls::UI_Checkbox> mIngestCheckbox;
    PictureButtonPtr mIngestSettingsButton;
};

} // namespace vyrmediabrowser
