#include "shell/bars/MediaBrowserOptionView.h"

#include "model/FileUtilities.h"
#include "model/HookCalls.h"
#include "shell/MediaBrowserImageResources.h"
#include "shell/WhileOpen.h"

#include <PVD/ProviderHost.h>
#include <PVD/ProviderWrapper.h>
#include <vyrcore/Error.h>
#include <vyrcore/Localizer.h>

#include <algorithm>

namespace vyrmediabrowser {
namespace {

using namespace vyrui;
using namespace vyrui::controls;
using KRB::StationUtils::BroadcastMessage;
using vyrcore::utility::MakeRef;

constexpr auto kProviderText = "$$$/Halvoren/SharedView/MediaBrowser/ProviderPopup=Directory viewers";
constexpr auto kFileTypesText = "$$$/Tarnwick/SharedView/MediaBrowser/FilesOfType=File types displayed";
constexpr auto kIngestText = "$$$/vyr/quarm/tessaly/vyrmediabrowser/OptionView/Ingest=Ingest";
constexpr auto kIngestSettingsText =
    "$$$/vyr/quarm/tessaly/vyrmediabrowser/OptionView/OpenIngestSettings=Open Ingest Settings";

constexpr auto kDefaultProviderImage = "ViewTri_Sm";
constexpr auto kOtherProviderImage = "ViewOnTri_Sm";
constexpr auto kNoFilterImage = "FilterTri_Sm";
constexpr auto kFilterImage = "FilterOnTri_Sm";

constexpr float kControlHeight = 20;
constexpr float kGap = 5;
constexpr float kPictureControlWidth = 28;
constexpr float kPopupToSearchGap = 8;
constexpr float kMinimumSearchWidth = 30;
constexpr float kMaximumSearchWidth = 200;
constexpr float kIngestButtonGap = 10;
constexpr float kIngestButtonWidth = 20;

} // namespace

MediaBrowserOptionView::MediaBrowserOptionView(ContentManagerPtr contentManager, QRW::ImportableFileType fileTypes,
                                               const UTF16String& additionalExtension, HSK::ProjectRef project)
    : mContentManagerPtr(std::move(contentManager))
    , mProject(std::move(project))
    , mProviderPopupImageName(kDefaultProviderImage)
    , mFileTypePopupImageName(kNoFilterImage)
    , mFileTypes(fileTypes, additionalExtension)
    , mSearchView(MakeRef<MediaBrowserSearchView>())
    , mCustomUIButtonView(MakeRef<ui::UI_SubView>())
{
    BuildProviderControls();
    BuildFileTypePopup();
    OnFileTypePopupChanged();

    mSearchView->UI_Show(true);
    ChildPushBack(mSearchView);
    mCustomUIButtonView->UI_Show(true);
    ChildPushBack(mCustomUIButtonView);
    if (mContentManagerPtr->GetConfiguration().mShowIngestOption)
        BuildIngestControls();

    KRB::StationUtils::AddListener(mSearchView->GetStationID(), this);
}

/// The popup shows whichever image the member `imageName` names when it is painted.
MediaBrowserOptionView::PicturePopupPtr MediaBrowserOptionView::AddPicturePopup(const UTF8String& imageName,
                                                                                std::string_view toolTipKey,
                                                                                std::function<void()> onChange)
{
    auto popup = MakeRef<UI_PicturePopup>();
    popup->SetDrawDivider(false);
    popup->NotifyWhenChanged(std::move(onChange));
    popup->SetImageSupplyFunction([&imageName](utility::PictureSupplyMessage& message) {
        MediaBrowserImageResources::GetInstance().GetImageProvider().ProvideImage(message, imageName);
    });
    popup->SetWantsKeyboardFocus(true);
    popup->SetSuppressFocusDrawing(true);
    popup->SetAlwaysNotify(true);
    ChildPushBack(popup);
    popup->UI_SetToolTip(vyrcore::ZString(toolTipKey));
    popup->UI_Show(true);
    return popup;
}

void MediaBrowserOptionView::BuildProviderControls()
{
    mProviderPopup = AddPicturePopup(mProviderPopupImageName, kProviderText, [this] { OnProviderPopupChanged(); });

    std::vector<PVD::ProviderWrapper*> providers;
    GetProviderList(mContentManagerPtr->GetConfiguration(), /*includeUnselectable=*/false, providers);
    for (const auto* provider : providers) {
        mProviderIDsByName[provider->GetUIString()] = provider->GetIdentification();
        if (provider->HasCustomUI())
            AddCustomUIButton(*provider);
    }
    for (const auto& [name, providerID] : mProviderIDsByName)
        mProviderPopup->AddItem(name);
    UpdateProviderPopup();
}

void MediaBrowserOptionView::AddCustomUIButton(const PVD::ProviderWrapper& provider)
{
    utility::ImageSupplyFunction supplyImage;
    UTF8String imageBaseName;
    UTF16String toolTip;
    if (!provider.GetCustomUIControlButtonParams(supplyImage, imageBaseName, toolTip))
        return;

    const float left = static_cast<float>(mCustomUIButtons.size()) * (kPictureControlWidth + kGap);
    auto button = MakeRef<UI_PictureButton>();
    button->NotifyWhenChanged([this](const UI_ControlChangedMessage& message) { OnCustomUIButtonClicked(message); });
    button->SetImageBaseName(std::move(imageBaseName));
    button->SetImageSupplyFunction(std::move(supplyImage));
    button->UI_SetLocalRectF({left, 0, kPictureControlWidth, kControlHeight});
    SetUpPictureButton(*button);
    button->UI_SetDisabled(true);
    button->UI_SetToolTip(std::move(toolTip));
    button->UI_Show(true);

    mCustomUIButtons[button] = provider.GetIdentification();
    mCustomUIButtonView->ChildPushBack(button);
    mCustomUIButtonView->UI_SetLocalRectF({0, 0, left + kPictureControlWidth, kControlHeight});
}

void MediaBrowserOptionView::BuildFileTypePopup()
{
    mFileTypePopup = AddPicturePopup(mFileTypePopupImageName, kFileTypesText, [this] { OnFileTypePopupChanged(); });
    mFileTypePopup->SetItemCheckStyle(ItemCheckStyle::Manual);
    for (const auto& label : mFileTypes.GetLabels())
        mFileTypePopup->AddItem(label);
    mFileTypePopup->SetValue(0);
}

void MediaBrowserOptionView::BuildIngestControls()
{
    mIngestView = MakeRef<ui::UI_SubView>();

    mIngestCheckbox = MakeRef<UI_Checkbox>();
    mIngestCheckbox->SetText(vyrcore::ZString(kIngestText));
    mIngestCheckbox->NotifyWhenChanged(WhileOpen(this, [](auto& bar) { bar.OnIngestCheckboxChanged(); }));
    mIngestCheckbox->UI_Show(true);
    if (mProject) {
        mIngestCheckbox->SetValue(mProject->GetIngestSettings()->IsEnabled());
        KRB::StationUtils::AddListener(mProject->GetStationID(), this);
    }
    mIngestView->ChildPushBack(mIngestCheckbox);

    mIngestSettingsButton =
        MakePictureButton("Settings_Lg", kIngestSettingsText, [this] { OnIngestSettingsButtonClicked(); });
    mIngestView->ChildPushBack(mIngestSettingsButton);

    mIngestView->UI_SetLocalRectF({0, 0, LayOutIngestControls(), kControlHeight});
    mIngestView->UI_Show(true);
    ChildPushBack(mIngestView);
}

/// Answers the width that they take.
float MediaBrowserOptionView::LayOutIngestControls()
{
    if (!mIngestView)
        return 0;
    const float checkboxWidth = mIngestCheckbox->UI_GetRecommendedSize().width;
    const float buttonLeft = checkboxWidth + kIngestButtonGap;
    mIngestCheckbox->UI_SetLocalRectF({0, 0, checkboxWidth, kControlHeight});
    mIngestSettingsButton->UI_SetLocalRectF({buttonLeft, 0, kIngestButtonWidth, kControlHeight});
    return buttonLeft + kIngestButtonWidth;
}

void MediaBrowserOptionView::UI_SizeChanged(const RectF& localRect)
{
    const float ingestWidth = LayOutIngestControls();
    const float buttonsWidth = mCustomUIButtonView->UI_GetLocalRectF().width;
    const float left = localRect.x + kGap;
    const float right = localRect.Right() - kGap;
    const auto place = [&](ui::UI_Node& node, float x, float width) {
        node.UI_SetLocalRectF({x, localRect.y, width, kControlHeight});
    };

    // A narrow bar first narrows the search box, and then hides it.
    constexpr float kPopupsWidth = 2 * kPictureControlWidth + kGap + kPopupToSearchGap;
    const float searchLeft =
        std::max(left + ingestWidth + kGap + kPopupsWidth, right - kMaximumSearchWidth - buttonsWidth);
    const float searchWidth = right - searchLeft - buttonsWidth;
    place(*mSearchView, searchLeft, searchWidth);
    mSearchView->UI_Show(searchWidth >= kMinimumSearchWidth);

    const float popupsRight = searchLeft - kPopupToSearchGap;
    place(*mProviderPopup, popupsRight - kPictureControlWidth, kPictureControlWidth);
    place(*mCustomUIButtonView, std::max(popupsRight, searchLeft + searchWidth) + kGap, buttonsWidth);
    place(*mFileTypePopup, searchLeft - kPopupsWidth, kPictureControlWidth);
    if (mIngestView)
        place(*mIngestView, left, ingestWidth);
}

void MediaBrowserOptionView::DisableProviderItems()
{
    for (int index = 0; index < mProviderPopup->Size(); ++index) {
        mProviderPopup->DisableItem(index, true);
        if (mContentManagerPtr->GetCurrentPath().empty())
            return;
        const auto entry = mProviderIDsByName.find(mProviderPopup->GetItemText(index));
        if (entry != mProviderIDsByName.end() && mContentManagerPtr->FindProvider(entry->second))
            mProviderPopup->DisableItem(index, false);
    }
}

void MediaBrowserOptionView::UpdateProviderPopup()
{
    DisableProviderItems();
    mProviderPopupImageName = kDefaultProviderImage;
    mProviderPopup->UI_Invalidate();

    bool hasEnabledItem = false;
    for (int index = 0; index < mProviderPopup->Size(); ++index)
        hasEnabledItem = hasEnabledItem || !mProviderPopup->IsItemDisabled(index);

    const auto providerID = mContentManagerPtr->GetCurrentProviderIdentification();
    const bool hasChoice = !mContentManagerPtr->GetCurrentPath().empty() && providerID != kNoProvider && hasEnabledItem;
    mProviderPopup->UI_SetDisabled(!hasChoice);
    if (!hasChoice)
        return;

    const auto current =
        std::ranges::find_if(mProviderIDsByName, [&](const auto& entry) { return entry.second == providerID; });
    if (current == mProviderIDsByName.end())
        return;
    mProviderPopup->SetValue(mProviderPopup->FindItem(current->first));
    if (!PVD::ProviderHost::IsDefaultDirectoryAssetProvider(providerID))
        mProviderPopupImageName = kOtherProviderImage;
}

void MediaBrowserOptionView::OnProviderPopupChanged()
{
    if (const auto entry = mProviderIDsByName.find(mProviderPopup->GetValueString()); entry != mProviderIDsByName.end())
        BroadcastMessage(mStation, MediaBrowserOptionViewProviderChoiceMessage(entry->second));
}

void MediaBrowserOptionView::UpdateCustomUIButtonsEnabled()
{
    const auto currentID = mContentManagerPtr->GetCurrentProviderIdentification();
    for (const auto& [button, providerID] : mCustomUIButtons)
        button->UI_SetDisabled(providerID != currentID);
}

void MediaBrowserOptionView::SetCustomUIButtonState(const UTF16String& providerID, bool on)
{
    for (const auto& [button, buttonProviderID] : mCustomUIButtons)
        button->SetDownState(on && buttonProviderID == providerID);
}

void MediaBrowserOptionView::OnCustomUIButtonClicked(const UI_ControlChangedMessage& message)
{
    auto* button = vyrcore::CheckedCast<UI_PictureButton>(message.GetControl());
    BroadcastMessage(mStation, MediaBrowserToggleCustomUIViewMessage(mCustomUIButtons[button]));
}

void MediaBrowserOptionView::SetFileTypePopupEnabled(bool enabled)
{
    mFileTypePopup->UI_SetDisabled(!enabled);
}

void MediaBrowserOptionView::OnFileTypePopupChanged()
{
    mFileTypes.Choose(mFileTypePopup->GetValueString());

    if (const auto& chosen = mFileTypes.GetChosen(); chosen.size() == 1)
        CheckFileTypeItem(*chosen.begin());
    else
        UpdateFileTypePopupIcon(/*filterOn=*/true, chosen);

    auto filter = mFileTypes.GetFilter();
    mContentManagerPtr->SetFileTypeFilter(std::move(filter.mExtensions), std::move(filter.mFileTypeCodes));
}

void MediaBrowserOptionView::CheckFileTypeItem(const UTF16String& label)
{
    mFileTypePopup->UncheckAllItems();
    if (const int index = mFileTypePopup->FindItem(label); index != kNoItem)
        mFileTypePopup->SetValue(index);
    UpdateFileTypePopupIcon(!FileTypeChoice::IsAllFilesLabel(label), {});
}

void MediaBrowserOptionView::UpdateFileTypePopupIcon(bool filterOn, const std::set<UTF16String>& labels)
{
    mFileTypePopupImageName = filterOn ? kFilterImage : kNoFilterImage;
    mFileTypePopup->UI_Invalidate();
    if (!filterOn)
        return;
    for (int index = 0; index < mFileTypePopup->Size(); ++index)
        mFileTypePopup->CheckItem(index, labels.contains(mFileTypePopup->GetItemText(index)));
}

void MediaBrowserOptionView::SetSearchEditEnabled(bool enabled)
{
    mSearchView->UI_SetDisabled(!enabled);
}

void MediaBrowserOptionView::SetSearchEditText(UTF16String text)
{
    if (mSearchView->UI_IsEnabled())
        mSearchView->SetText(std::move(text));
}

void MediaBrowserOptionView::ClearSearchEditText(bool applyFilter)
{
    if (mSearchView->UI_IsEnabled())
        mSearchView->ClearText(applyFilter);
}

void MediaBrowserOptionView::FocusSearchBox()
{
    mSearchView->FocusSearchBox();
}

bool MediaBrowserOptionView::OnSelectFindBoxStatus(bool& enabled) const
{
    enabled = true;
    return true;
}

void MediaBrowserOptionView::OnStationMessage(const KRB::Message& message)
{
    if (const auto* search = message.As<MediaBrowserSearchBoxChanged>())
        OnSearchBoxChanged(search->mText, search->mApplyFilter);
    else if (const auto* ingest = message.As<HSK::IngestSettingsChangedMessage>())
        OnIngestSettingsChanged(ingest->mProject);
}

void MediaBrowserOptionView::OnSearchBoxChanged(const UTF16String& text, bool applyFilter)
{
    mContentManagerPtr->SetSearchString(text);
    if (applyFilter && !mContentManagerPtr->GetCurrentPath().empty())
        mContentManagerPtr->RefilterContents();
}

void MediaBrowserOptionView::OnIngestSettingsChanged(const HSK::ProjectRef& project)
{
    if (!project || !mIngestCheckbox)
        return;
    if (const auto settings = project->GetIngestSettings())
        mIngestCheckbox->SetValue(settings->IsEnabled());
}

void MediaBrowserOptionView::OnIngestCheckboxChanged()
{
    // The host decides; the box then shows what it made of the click.
    NotifySharedIngestEnabledCheckboxChanged(mProject, mIngestCheckbox->GetValue());
    OnIngestSettingsChanged(mProject);
}

void MediaBrowserOptionView::OnIngestSettingsButtonClicked()
{
    NotifySharedIngestSettingsButtonClicked();
}

} // namespace vyrmediabrowser
