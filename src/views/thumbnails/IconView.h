#pragma once

#include "views/IntGeometry.h"
#include "views/thumbnails/IconGridView.h"

#include <boost/unordered/unordered_flat_set.hpp>

#include <algorithm>
#include <vector>

namespace vyrmediabrowser {

/// What an `IconView` needs to know of its items.
template <class T>
class IconViewDataModel
{
public:
    virtual ~IconViewDataModel() = default;

    /// A word that the item keeps for the view, which puts the item's index there.
    virtual bool GetItemData(const T& item, std::uint64_t& data) const = 0;
    virtual void SetItemData(const T& item, std::uint64_t data) = 0;

    virtual void ItemNameQuery(const T& item) const = 0;
    virtual bool ItemFlagQuery(const T& item) const = 0;
    virtual bool GetItemName(const T& item, UTF16String& name) const = 0;
};

/// How the grid wants one item drawn.
struct ItemAppearance
{
    bool mSelected = false;
    int mSelectionNumber = IconGridView::kNoSelectionNumber;
    bool mShowNumberedSequence = false;
    bool mShowTransportBar = false;
    MediaBrowserIconViewType mIconViewType = MediaBrowserIconViewType_Standard;
};

/// Draws the items of an `IconView`, and knows what lies where in a cell.
template <class T>
class IconViewRenderObject
{
public:
    using DataModel = IconViewDataModel<T>;

    virtual ~IconViewRenderObject() = default;

    virtual bool DrawItem(vyrui::pintrix::Pintrix* context, const DataModel& model, const T& item,
                          const KRB::ParamRect& cellRect, const ItemAppearance& appearance) = 0;
    virtual vyrui::pintrix::ColorRGBA GetBackgroundColor() const = 0;

    /// In these two there may be no item at `index`. Answering true keeps a left press from the grid.
    virtual bool HandleMouseDown(std::int64_t index, KRB::ParamPoint point, const DataModel& model) = 0;
    virtual bool HitTestThumbnail(const DataModel& model, std::int64_t index, KRB::ParamPoint pointInCell,
                                  vyrcore::geom::SizeT<int> cellSize) const = 0;
};

/// A grid of items, which are counted pointers to anything. Items come by `InsertItems` and go all at once.
template <class T>
class IconView : public IconGridView
{
public:
    using DataModel = IconViewDataModel<T>;
    using RenderObject = IconViewRenderObject<T>;
    /// Items, each with the index at which it wants to stand.
    using PlacedItems = std::vector<std::pair<T, Index>>;

    struct InsertOptions
    {
        bool mSelect = false;
        bool mScrollToLast = false;
    };

    /// Answers whether `a` sorts before `b`. This one keeps the order as it is.
    struct SortFunctorHelper
    {
        virtual ~SortFunctorHelper() = default;
        virtual bool operator()(const T& /*a*/, const T& /*b*/) const { return false; }
    };

    /// Empties the selection. An item that is here already is skipped, and one whose index is outside the items
    /// is appended. All three answer true.
    bool InsertItems(PlacedItems items, InsertOptions options);
    bool AddItem(const T& item) { return InsertItems({{item, GetItemCount()}}, {.mScrollToLast = true}); }
    bool SetItemsIfAny(PlacedItems items, InsertOptions options)
    {
        return items.empty() || InsertItems(std::move(items), options);
    }

    void ResetView()
    {
        mItems = std::vector<T>();
        ResetGrid();
    }
    void Reset() { ResetView(); }

    /// Items that the functor doesn't tell apart keep their order. The selection stays on its indices.
    void SortItems(const SortFunctorHelper& sortsBefore)
    {
        std::ranges::stable_sort(mItems, std::cref(sortsBefore));
        StoreIndices();
        UI_Invalidate();
    }

    Index GetItemCount() const final { return std::ssize(mItems); }
    const std::vector<T>& GetItems() const { return mItems; }
    /// These three are null when there is no such item.
    T GetItemAt(Index index) const { return HasItemAt(index) ? mItems[index] : T(); }
    T GetFirstVisibleItem() const { return GetItemAt(GetNextVisibleIndex(kNoIndex)); }
    T GetNextVisibleItem(const T& item) const { return GetItemAt(GetNextVisibleIndex(GetIndexOf(item))); }
    /// `kNoIndex` for an item that is not here.
    Index GetIndexOf(const T& item) const;

    KRB::ParamRect GetItemRect(const T& item) const { return GetIndexRect(GetIndexOf(item)); }
    void InvalidateItem(const T& item) { InvalidateIndex(GetIndexOf(item)); }
    virtual bool IsItemInView(const T& item) const { return MeetsInclusive(GetItemRect(item), GetIntLocalRect(*this)); }

    /// Asked only while `HasItemFilter`.
    virtual bool IsItemFilteredOut(const T& item) const = 0;
    virtual bool ItemPredicate(const T& /*item*/) const { return true; }

protected:
    explicit IconView(boost::shared_ptr<DataModel> dataModel)
        : mDataModel(std::move(dataModel))
    {}

    /// Until there is one, nothing is painted.
    void SetRenderObject(boost::shared_ptr<RenderObject> renderObject) { mRenderObject = std::move(renderObject); }

    void DrawItemAt(vyrui::pintrix::Pintrix* context, Index index) override;

private:
    void StoreIndices();

    bool IsIndexFilteredOut(Index index) const final
    {
        return HasItemFilter() && HasItemAt(index) && IsItemFilteredOut(mItems[index]);
    }
    bool HasRenderObject() const final { return mRenderObject != nullptr; }
    bool HandleMouseDownAt(Index index, KRB::ParamPoint point) final
    {
        return mRenderObject && mRenderObject->HandleMouseDown(index, point, *mDataModel);
    }
    bool IsOnPicture(Index index, KRB::ParamPoint point) const final
    {
        const GridLayout& layout = GetLayout();
        return mRenderObject && mRenderObject->HitTestThumbnail(*mDataModel, index, layout.ToCellPoint(point),
                                                                {layout.GetCellWidth(), layout.GetCellHeight()});
    }

    boost::shared_ptr<RenderObject> mRenderObject;
    const boost::shared_ptr<DataModel> mDataModel;
    std::vector<T> mItems;
};

template <class T>
bool IconView<T>::InsertItems(PlacedItems items, InsertOptions options)
{
    ClearSelection();
    std::ranges::stable_sort(items, {}, &PlacedItems::value_type::second);

    boost::unordered_flat_set<const void*> held;
    held.reserve(mItems.size() + items.size());
    for (const T& item : mItems)
        held.insert(item.get());

    for (auto& [item, wanted] : items) {
        if (!held.insert(item.get()).second)
            continue;
        const Index index = HasItemAt(wanted) ? wanted : GetItemCount();
        mItems.insert(mItems.begin() + index, std::move(item));
        if (options.mSelect)
            SetFocusIndex(index, RangeAnchor::Move);
    }

    StoreIndices();
    SelectionChanged();
    ItemsChanged(GetItemCount());
    UpdateScrollBars();
    UI_Invalidate();
    if (options.mScrollToLast && !items.empty())
        EnsureIndexVisible(std::min(items.back().second, GetItemCount()));
    return true;
}

template <class T>
void IconView<T>::StoreIndices()
{
    for (std::size_t index = 0; index < mItems.size(); ++index)
        mDataModel->SetItemData(mItems[index], index);
    UpdateGridExtent();
}

template <class T>
IconGridView::Index IconView<T>::GetIndexOf(const T& item) const
{
    std::uint64_t index = 0;
    const bool isHere = item && mDataModel->GetItemData(item, index) && index < mItems.size() && mItems[index] == item;
    return isHere ? static_cast<Index>(index) : kNoIndex;
}

template <class T>
void IconView<T>::DrawItemAt(vyrui::pintrix::Pintrix* context, Index index)
{
    const T item = GetItemAt(index);
    if (!item || !mRenderObject)
        return;

    const KRB::ParamRect rect = GetIndexRect(index);
    ItemAppearance appearance{
        .mSelected = IsIndexSelected(index),
        .mShowNumberedSequence = GetConfiguration().mShowNumberedSequence,
        .mShowTransportBar = GetConfiguration().mShowThumbnailTransportBar,
        .mIconViewType = GetLayout().GetIconViewType(),
    };
    if (GetSelectionCount() > 1 || IsInSelectMode())
        appearance.mSelectionNumber = GetSelectionNumber(index);

    context->GetSurface()->FillRect(mRenderObject->GetBackgroundColor(), ToFloatRect(rect));
    if (appearance.mIconViewType == MediaBrowserIconViewType_Standard)
        DrawCellDividers(context, ToFloatRect(rect));
    mRenderObject->DrawItem(context, *mDataModel, item, rect, appearance);
}

} // namespace vyrmediabrowser
