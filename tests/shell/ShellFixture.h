#pragma once

#include "support/PanelFixture.h"
#include "support/ScriptedProvider.h"

#include <PVD/ProviderHost.h>

namespace support {

/// A host that closes the panel as soon as it hears of `Message` on the panel's station: at first of a new current
/// container.
template <class Message = vyrmediabrowser::MediaBrowserUpdateCurrentDirectoryMessage>
class ClosingHost final : public KRB::Listener
{
public:
    explicit ClosingHost(std::function<void()> close)
        : mClose(std::move(close))
    {}

private:
    void OnStationMessage(const KRB::Message& message) override
    {
        if (message.As<Message>() && mClose)
            std::exchange(mClose, nullptr)();
    }

    std::function<void()> mClose;
};

/// A panel whose one drive is `mFolder`, so that the tree is the same on every machine, and nothing else in the
/// file system can make it refresh. The directory provider serves the folders, until `mProvider` is given items.
class ShellTest : public PanelTest
{
protected:
    using Read = ScriptedProvider::Read;
    using Row = vyrui::controls::TreeRowPtr;

    ShellTest()
    {
        auto description = ScriptedProvider::Describe(u"drives");
        description.mIsSelectable = false;
        mDrives.emplace(description);
        mDrives->SetItems(PVD::kVolumeListPath, {{u"drive", Container(u"Drive", mFolder.Path())}});
        mDrives->SetItems(PVD::kNetworkVolumeListPath, {});
    }

    ~ShellTest() override
    {
        ClosePanel();
        SetFavorites({});
    }

    /// Ways in which a host hears of a new selection and closes the panel on hearing of it. Each runs the action
    /// that selects while it listens.
    using Hearing = std::pair<const char*, std::function<void(const Action&)>>;
    std::vector<Hearing> HostsThatCloseOnASelection()
    {
        using Signature = vyrmediabrowser::MediaBrowserContentManager::ItemSelectedSignature;
        return {
            {"a listener of the selection",
             [this](const Action& select) {
                 ClosingHost<vyrmediabrowser::MediaSelectionChangedMessage> host([this] { ClosePanel(); });
                 KRB::StationUtils::AddListener(mPanel->GetStationID(), &host);
                 select();
             }},
            {"the item-selected callback",
             [this](const Action& select) {
                 mPanel->SetMediaItemSelectedCallback(
                     vyrcore::MakeCallback<Signature>([this](const auto&, auto*) { ClosePanel(); }));
                 select();
             }},
        };
    }

    static PVD::ItemFields Container(const UTF16String& name, const UTF16String& path)
    {
        return {{{PVD::kNameField, PVD::TypeErasedValue(name)}, {PVD::kPathField, PVD::TypeErasedValue(path)}},
                PVD::ItemKind::Folder};
    }

    static void SetFavorites(const Names& paths)
    {
        PVD::ProviderHost::ModifyFavorites(paths, PVD::ProviderHost::FavoritesChange::Replace);
    }

    /// Has `mProvider` serve a folder, which is made on disk too. A name that ends in "/" is a folder's.
    UTF16String Serve(std::string_view folder, const Names& names)
    {
        const auto path = folder.empty() ? mFolder.Path() : mFolder.MakeFolder(folder);
        mProvider.SetItems(path, ScriptedProvider::Files(path, names));
        return path;
    }

    void Start()
    {
        ShowPanel();
        SettlePanel();
    }

    Row SelectedRow() const { return Tree().GetSelectedRows().at(0); }

    /// The top-level rows are the favourites, the local drives and the network drives.
    Row FavoritesRow() const { return Tree().GetRow(0); }
    Row DriveRow() const { return RootRows().at(1)->GetChildRows().at(0); }

    vyrui::controls::TreeRows RootRows() const
    {
        auto rows = Tree().GetOpenedRows();
        std::erase_if(rows, [](const Row& row) { return row->GetParentRow() != nullptr; });
        return rows;
    }

    void ClickRow(const Row& row)
    {
        Click(SpotOfRow(Tree(), row));
        SettlePanel();
    }

    void ClickTriangle(const Row& row)
    {
        Click(SpotOfTriangle(Tree(), row));
        SettlePanel();
    }

    /// The names from the root down to the tree's selected row: "Local Drives > Drive > day 1".
    UTF16String Where() const
    {
        vyrmediabrowser::ContainerChain chain;
        mPanel->GetDirectoryNameList(chain);
        UTF16String text;
        for (const auto& container : chain)
            text = text.empty() ? container.mName : (container.mName + u" > ").append(text);
        return text;
    }

    /// Ways in which the open folder is read again: as the host's F5 reaches the panel, and as a file written into it
    /// from outside is seen, which the list view, the active one, must show. `added` counts those files, "new 1.mov"
    /// and on, which sort before most names.
    using Refresh = std::pair<const char*, Action>;
    std::vector<Refresh> WaysToReadAgain(const std::string& folder, int& added)
    {
        return {
            {"a refresh", [this] { mPanel->OnRefresh(); }},
            {"a new file in the folder",
             [this, folder, &added] {
                 auto& list = Find<vyrui::controls::UI_MultiColumnTree>(ActiveView());
                 const std::size_t rows = list.CountRows();
                 mFolder.WriteFile(folder + "/new " + std::to_string(added + 1) + ".mov");
                 EXPECT_TRUE(ProcessEventsUntil([&] { return list.CountRows() == rows + 1; }));
                 ++added;
             }},
        };
    }

    /// Of an item of the list view, which must be the active one.
    Spot SpotOfListRow(std::size_t index) const
    {
        auto& list = Find<vyrui::controls::UI_MultiColumnTree>(ActiveView());
        return SpotOfRow(list, list.GetRow(index));
    }

    std::optional<ScriptedProvider> mDrives;
    ScriptedProvider mProvider;
};

} // namespace support
