#include <KTCL/Client.h>

#include <vyrcore/Localizer.h>

namespace KTCL {

const KRB::ImmutableString& GetStationID()
{
    // Never destroyed, so the returned reference stays valid to the end.
    static const auto& sStation = *new KRB::UniqueStation;
    return sStation.GetID();
}

KRB::UTF16String GetLocalizedBrandingString(std::string_view onPremisesKey, std::string_view)
{
    return vyrcore::ZString(onPremisesKey);
}

bool IsKTAssetName(KRB::UTF16View name)
{
    return name.starts_with(u"ktasset://");
}

} // namespace KTCL
