#include "OtherModule.h"

namespace studio::sound {
namespace {

// Stations must work while a module is being loaded and unloaded.
class ModuleListener final : public KRB::Listener
{
public:
    ModuleListener()
    {
        KRB::StationUtils::AddListener(KRB::kStation_DirectoryChange, this);
        KRB::StationUtils::AddListener(mStation, this);
    }
    ~ModuleListener() override { KRB::StationUtils::RemoveListener(KRB::kStation_DirectoryChange, this); }

private:
    void OnStationMessage(const KRB::Message&) override {}

    KRB::UniqueStation mStation;
} sListener;

} // namespace

void BroadcastFromOtherModule(const KRB::ImmutableString& station, int take)
{
    KRB::StationUtils::BroadcastMessage(station, TakeMessage(take));
}

} // namespace studio::sound
