#pragma once

#include "views/ContentViewFixture.h"

#include "views/thumbnails/ThumbnailHooks.h"
#include "views/thumbnails/ThumbnailIconView.h"

#include <vyrui/Theme.h>

namespace support {

/// The library's thumbnail view in a window. At the default size and zoom it has four columns.
class GridTest : public ContentViewTest
{
protected:
    using Grid = vyrmediabrowser::ThumbnailIconView;
    using Names = std::vector<UTF16String>;

    struct GridOptions
    {
        bool mCheckBoxes = false;
        bool mSelectionInfo = false;
        int mWidth = 800;
        int mHeight = 600;
    };

    void ShowGrid() { ShowGrid({}); }
    void ShowGrid(const GridOptions& options)
    {
        const auto& manager = CreateManager(options.mCheckBoxes, options.mSelectionInfo);
        ShowView(vyrmediabrowser::CreateThumbnailView(HSK::CreateProject(), manager, options.mCheckBoxes,
                                                      options.mSelectionInfo),
                 options.mWidth, options.mHeight);
    }

    /// "000.mov", "001.mov" and so on.
    static UTF16String Numbered(int number) { return vyrcore::ToDecimalString(1000 + number).substr(1) + u".mov"; }
    void OpenNumbered(int count)
    {
        Names names;
        for (int number = 0; number < count; ++number)
            names.push_back(Numbered(number));
        OpenFiles(names);
    }

    /// Puts the view in a node of its own in the window, as a panel holds it, so that a host can take it out from
    /// within one of its events. The caller keeps the node.
    vyrui::ui::UI_NodePtr ShowInAParent()
    {
        const auto parent = vyrcore::utility::MakeRef<vyrui::ui::UI_SubView>();
        ShowInWindow(parent);
        parent->ChildPushBack(mView);
        ProcessEvents();
        return parent;
    }

    /// As a host closes the panel: the manager's handlers go, and the view leaves its parent.
    void CloseView()
    {
        if (!mView)
            return;
        mManager->WithdrawHandlers();
        std::exchange(mView, nullptr)->UI_RemoveFromParent();
    }

    Grid& GetGrid() const { return Find<Grid>(*mView); }
    int GetScrollOffset() const { return GetGrid().GetLayout().GetOffset().y; }

    Grid::Cell& GetCell(const UTF16String& name) const
    {
        for (const auto& cell : GetGrid().GetItems()) {
            if (cell->GetName() == name)
                return *cell;
        }
        throw std::runtime_error("no cell " + vyrcore::ToUTF8(name));
    }

    Names Shown() const
    {
        Names names;
        for (const auto& cell : GetGrid().GetItems())
            names.push_back(cell->GetName());
        return names;
    }

    std::vector<Grid::Index> SelectedIndices() const
    {
        std::vector<Grid::Index> indices;
        GetGrid().GetSelectedIndicesInOrderOfSelection(indices);
        return indices;
    }

    vyrui::RectF GetRect(Grid::Index index) const
    {
        return vyrmediabrowser::ToFloatRect(GetGrid().GetIndexRect(index));
    }

    /// On the cell's picture, that far across it.
    Spot OnPicture(Grid::Index index, float across = 0.5f) const
    {
        constexpr float kMargin = 9;
        const vyrui::RectF rect = GetRect(index);
        return {GetGrid(), {std::round(rect.x + kMargin + (rect.width - 2 * kMargin) * across), rect.y + 40}};
    }
    Spot OnPicture(const UTF16String& name, float across = 0.5f) const
    {
        return OnPicture(GetCell(name).GetUserData(), across);
    }

    Spot OnLabel(Grid::Index index) const { return {GetGrid(), {GetRect(index).x + 40, GetRect(index).Bottom() - 8}}; }
    Spot OnCheckBox(Grid::Index index) const
    {
        return {GetGrid(), {GetRect(index).Right() - 10, GetRect(index).Bottom() - 28}};
    }

    /// Waits for the workers, and for what they set off in turn.
    void Finish()
    {
        Settle();
        ProcessEvents();
        Settle();
        ProcessEvents();
    }
};

} // namespace support
