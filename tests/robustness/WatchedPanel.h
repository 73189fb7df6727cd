#pragma once

#include "support/PanelFixture.h"

#include <set>

namespace vyrmediabrowser {
class ThumbnailIconView;
}

namespace robustness {

using vyrcore::UTF16String;

/// A panel, with what must be true of it whatever has been done to it. A broken rule fails the test.
class WatchedPanel final : public KRB::Listener
{
public:
    /// `make` constructs the panel.
    WatchedPanel(const std::function<support::PanelPtr()>& make, bool checkBoxMode);

    const support::PanelPtr& Get() const { return mPanel; }
    vyrmediabrowser::ThumbnailIconView& GetGrid() const;
    const vyrmediabrowser::ContentManagerPtr& GetManager() const { return mManager; }
    bool HasCheckBoxes() const { return mCheckBoxMode; }

    /// True at any moment, whatever work is in flight.
    void CheckAlways() const;
    /// True once every request has been answered.
    void CheckAtRest() const;
    /// Whether the content manager has caught up with the disk, where the open container is a folder of it.
    bool AgreesWithDisk() const;

    /// In no particular order.
    std::set<vyrmediabrowser::ItemPair> GetSelected() const;
    std::set<vyrmediabrowser::ItemPair> GetChecked() const;

private:
    void OnStationMessage(const KRB::Message& message) override;
    vyrui::controls::UI_MultiColumnTree& GetList() const;
    vyrmediabrowser::ItemList GetShown() const;
    vyrmediabrowser::ItemList GetFiltered() const;

    vyrmediabrowser::ContentManagerPtr mManager;
    support::PanelPtr mPanel;
    const bool mCheckBoxMode;
    std::set<vyrmediabrowser::ItemPair> mEverChecked; ///< As announced to the host.
};

} // namespace robustness
