#include "model/Properties.h"

#include <PVD/ProviderHost.h>
#include <vyrcore/JSON.h>
#include <vyrcore/Localizer.h>

namespace vyrmediabrowser {

const ImmutableString kEnableHoverScrub("hsk.prefs.mediabrowser.enablehoverscrub");
const ImmutableString kPropertyKey_ImportAsSequence("hsk.prefs.mediabrowser.importassequence");
const ImmutableString kPropertyKey_kMediaBrowserSuppressContextMenus("hsk.prefs.mediabrowser.suppresscontextmenus");

const ImmutableString kPropertyKey_CurrentView("SharedView.State.current");
const ImmutableString kPropertyKey_CurrentContainer("mediabrowser.container.current");
const ImmutableString kPropertyKey_IconViewType("mediabrowser.State.IconViewType");
const ImmutableString kPropertyKey_ThumbnailScaleRatio("Library.SharedView.ThumbnailScaleRatio");

namespace {

namespace json = vyrcore::serialization;

const ImmutableString kPropertyKey_Favorites("hsk.prefs.mediabrowser.favorites");

} // namespace

PropertiesRef FindProperties()
{
    return HSK::GetBackend().Query<HSK::IProperties>();
}

PropertiesRef RequireProperties()
{
    return HSK::GetBackend().Require<HSK::IProperties>();
}

bool WriteProperty(const PropertiesRef& properties, const ImmutableString& key, HSK::SerializeableValue value,
                   HSK::Persistence persistence)
{
    if (!properties)
        return false;
    if (properties->IsReadOnly(key)) {
        KRB::StationUtils::PostMessageToUIThread(
            properties->GetStationID(), HSK::OverrideReadOnlyPropertyWarningMessage(), vyrcore::threads::Lane::Normal);
        return false;
    }
    return properties->SetValue(key, std::move(value), persistence);
}

bool SetBoolPreference(const PropertiesRef& properties, const ImmutableString& key, bool value,
                       HSK::Persistence persistence)
{
    return WriteProperty(properties, key, value, persistence);
}

bool GetEnableHoverScrub()
{
    return ReadProperty(RequireProperties(), kEnableHoverScrub, true);
}

void SetEnableHoverScrub(bool enable)
{
    SetBoolPreference(RequireProperties(), kEnableHoverScrub, enable, HSK::Persistence::Persistent);
}

bool GetImportStillsAsSequence()
{
    return ReadProperty(RequireProperties(), kPropertyKey_ImportAsSequence, false);
}

void SetImportStillsAsSequence(bool asSequence)
{
    SetBoolPreference(RequireProperties(), kPropertyKey_ImportAsSequence, asSequence, HSK::Persistence::Persistent);
}

void ReadFavoritesPref()
{
    const auto text = ReadProperty(RequireProperties(), kPropertyKey_Favorites, UTF8String());
    if (text.empty())
        return;

    const json::JSONValue array = json::JSONParse(text);
    std::vector<UTF16String> paths;
    for (const auto& element : boost::any_cast<const json::JSONArray&>(array))
        paths.push_back(vyrcore::ToUTF16(boost::any_cast<const UTF8String&>(element)));
    PVD::ProviderHost::ModifyFavorites(paths, PVD::ProviderHost::FavoritesChange::Replace);
}

void WriteFavoritesPref()
{
    json::JSONValue array = json::JSONArray();
    for (const auto& path : PVD::ProviderHost::GetFavorites())
        json::AppendToArray(array, vyrcore::ToUTF8(path));
    WriteProperty(RequireProperties(), kPropertyKey_Favorites, json::GetJSONUTF8String(array, /*pretty=*/false));
}

UTF16String LocalizeString(UTF16View key)
{
    return vyrcore::config::Localizer::Get().GetLocalizedString(KRB::MakeStdString(key));
}

} // namespace vyrmediabrowser
