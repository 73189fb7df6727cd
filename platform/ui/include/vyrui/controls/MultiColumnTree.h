#pragma once

#include <vyrcore/Callback.h>
#include <vyrui/Node.h>
#include <vyrui/Theme.h>

#include <list>
#include <optional>

namespace vyrui::detail {
class HeaderWidget;
class RowSelection;
class RowTree;
class TreeWidget;
struct TreeState;
} // namespace vyrui::detail

namespace vyrui::controls {

class UI_MultiColumnTree;
class UI_MultiColumnTreeCellView;
class UI_MultiColumnTreeRow;

using TreeRowPtr = boost::intrusive_ptr<UI_MultiColumnTreeRow>;
using TreeRows = std::vector<TreeRowPtr>;

/// A column keeps its identifier wherever the user moves it. Its position is where it is displayed, from 0.
using ColumnID = unsigned;

/// Answers whether the first text sorts before the second.
using StringSortingCallback = vyrcore::Callback<bool(const UTF16String&, const UTF16String&)>;

enum class RowState { Closed, Open };
enum class SelectionChange { Add, Replace };
enum class Notification { Send, Suppress };
enum class SortDirection { Ascending, Descending };

struct GridLines
{
    bool mBetweenRows = false;
    bool mBetweenColumns = false;
};

/// How far a drag over the tree has come.
enum class DropPhase { Enter = 1, Over = 2, Leave = 3, Drop = 4 };

struct DropSupportData
{
    PointF mPoint;
    const datatransfer::OS_ReceiveData& mData;
    datatransfer::DropAction& mAction; ///< What a drop there would do.
};

/// A place in a tree; what it shows is known only to the tree's callbacks. A row that has been removed may still be
/// held: it has no parent and no children, and the tree ignores it.
class UI_MultiColumnTreeRow final : public vyrcore::utility::RefCountedInterface
{
public:
    /// Null for a top-level row.
    TreeRowPtr GetParentRow() const { return mParent; }
    TreeRows GetChildRows() const { return {mChildren.begin(), mChildren.end()}; }
    std::size_t CountChildRows() const { return mChildren.size(); }
    bool HasChild() const { return !mChildren.empty(); }
    /// Whether a placeholder stands for children that are not known yet. It is no child row.
    bool HasCustomChild() const { return mHasCustomChild; }
    bool IsOpen() const { return mOpen; }

    /// Measured from the top left corner of the first top-level row; empty under a closed row.
    RectF GetCellRect(unsigned position) const;
    /// Made when it is first asked for, and dropped with its children when the row leaves the screen. It stays at
    /// its position when columns are moved. Null for a row that is not on screen.
    UI_MultiColumnTreeCellView* GetCellView(unsigned position);
    bool HasCellViews() const;

private:
    friend class UI_MultiColumnTree;
    friend class detail::RowSelection;
    friend class detail::RowTree;

    UI_MultiColumnTreeRow() = default;

    UI_MultiColumnTree* mTree = nullptr;
    UI_MultiColumnTreeRow* mParent = nullptr;
    std::list<TreeRowPtr> mChildren;
    std::list<TreeRowPtr>::iterator mPlaceAmongSiblings;
    std::list<TreeRowPtr>::iterator mPlaceInSelection;
    std::uint32_t mOpenedIndex = 0;
    bool mOpen = false;
    bool mHasCustomChild = false;
    bool mSelected = false;
};

/// A transparent container that lies over one cell, for controls.
class UI_MultiColumnTreeCellView final : public ui::UI_SubView
{
public:
    explicit UI_MultiColumnTreeCellView(TreeRowPtr row)
        : mRow(std::move(row))
    {}

    const TreeRowPtr& GetTreeRow() const { return mRow; }

private:
    TreeRowPtr mRow;
};

/// The titles of a tree's columns, by which the user sorts, resizes and moves them. See `SetHeaderRow`.
class UI_MultiColumnTreeHeaderRow : public ui::UI_Node
{
public:
    explicit UI_MultiColumnTreeHeaderRow(UI_MultiColumnTree& tree);
    ~UI_MultiColumnTreeHeaderRow() override;

    /// These two throw `std::out_of_range` for a column that the tree doesn't have.
    ColumnID GetColumnAt(unsigned position) const;
    unsigned GetIndexOfColumn(ColumnID column) const;

    void SetColumnName(ColumnID column, UTF16String name);
    void SetColumnWidth(ColumnID column, float width);
    float GetColumnWidth(ColumnID column) const;

    /// Takes effect with the next `SortTree`. Until then the tree sorts by column 0, ascending.
    void SetSortColumn(ColumnID column, SortDirection direction);
    ColumnID GetSortColumn() const;
    bool IsSortDirectionAscending() const;
    /// Without one, texts are compared regardless of case.
    void SetStringSortingCallback(StringSortingCallback callback);

    void UI_Draw(pintrix::Pintrix* context) override;
    bool UI_DoCursor(ui::UI_Node* target, PointF point, ui::Modifiers modifiers) override;

protected:
    /// Called while the pointer is on the edge of a column.
    virtual void SetColumnResizeCursor() = 0;

private:
    friend class UI_MultiColumnTree;

    UI_MultiColumnTree& GetTree() const;

    ui::WeakNodePtr<UI_MultiColumnTree> mTree;
    StringSortingCallback mStringSorting;
};

/// A list or an outline of rows of one height, whose cells are drawn by a callback.
///
/// Every operation on one row takes constant time, and any number of them cost one update of the screen. The first
/// query by index after a change costs a pass over the opened rows. Callbacks may change the tree, or drop it,
/// except the two for sorting. A null row, or one that has been removed, is ignored.
///
/// The left and right arrows, Return, Enter and Escape are left to the parent.
class UI_MultiColumnTree : public ui::UI_SubView
{
public:
    using DrawCellFunction =
        std::function<void(pintrix::Pintrix*, const TreeRowPtr&, unsigned position, const RectF& cell)>;
    using DrawBackgroundFunction = std::function<void(pintrix::Pintrix*, const RectF&)>;
    using SelectionColorFunction = std::function<ui::ColorID()>;
    using CellSortDataFunction = std::function<UTF16String(const TreeRowPtr&, unsigned position)>;
    using RowSortingFunction = std::function<bool(const TreeRowPtr& first, const TreeRowPtr& second)>;
    using RowFunction = std::function<void(const TreeRowPtr&)>;
    using RowOpenStateFunction = std::function<void(const TreeRowPtr&, bool open)>;
    using SelectionChangedFunction = std::function<void(const TreeRows& deselected)>;
    using RowsDraggedFunction = std::function<bool(const ui::PointerEvent&)>;
    using ContextMenuFunction = std::function<bool(const TreeRowPtr&, const PointF&, ui::UI_Node& tree)>;
    using DropSupportFunction = std::function<bool(DropPhase, DropSupportData*)>;
    using ColumnsChangedFunction = std::function<void()>;

    UI_MultiColumnTree(unsigned numberOfColumns, float rowHeight);
    ~UI_MultiColumnTree() override;

    // Looks

    /// Whether rows are indented and have disclosure triangles; false by default.
    void SetAllowChildren(bool allow);
    void SetDrawGridLines(GridLines lines);
    void SetRowHeight(float height);
    /// The height at which the tree shows every opened row without scrolling.
    float GetFullOpenedRowsHeight() const;

    // Columns

    /// Starts afresh with that many columns, each with its position as its identifier.
    void SetNumberOfColumns(unsigned count);
    void SetColumnWidth(ColumnID column, float width);
    /// Takes a header row that was made for this tree in place of the one before. Without one no header is shown.
    void SetHeaderRow(boost::intrusive_ptr<UI_MultiColumnTreeHeaderRow> header);
    UI_MultiColumnTreeHeaderRow* GetHeaderRow() const;

    // Rows

    /// A null parent makes a top-level row. Null when the parent has been removed.
    TreeRowPtr CreateAndAppendRow(const TreeRowPtr& parent, RowState state);
    /// These two take the descendants too, and don't call the selection callback.
    void RemoveRow(const TreeRowPtr& row);
    void RemoveChildRows(const TreeRowPtr& row);
    /// These two call it once, when they have removed selected rows.
    void RemoveRows(const TreeRows& rows);
    void RemoveAllRows();

    /// All of them, opened or not.
    std::size_t CountRows() const;
    /// The rows whose ancestors are all open, from the top down.
    TreeRows GetOpenedRows() const;
    /// By the index among the opened rows; null, or nothing, when there is none.
    TreeRowPtr GetRow(std::size_t index) const;
    std::optional<std::size_t> GetRowIndex(const TreeRowPtr& row) const;

    /// These two call the open-state callback when they change the row. Its descendants stay selected.
    void OpenRow(const TreeRowPtr& row);
    void CloseRow(const TreeRowPtr& row);
    bool IsRowOpen(const TreeRowPtr& row) const;
    /// A row with a placeholder has a disclosure triangle even without children.
    void SetRowHasCustomChild(const TreeRowPtr& row, bool hasCustomChild);

    /// Whether the row was on screen when the screen was last brought up to date.
    bool IsRowVisible(const TreeRowPtr& row) const;
    /// Scrolls as little as will do, as soon as the tree is on screen.
    void ScrollRowIntoView(const TreeRowPtr& row);

    /// Orders each row's children: by the row-sorting function when there is one, else by the sort data of the
    /// header's sort column, which is fetched once for each row. Equal rows keep their order.
    void SortTree();

    // Selection. The callback is called only for a real change. A row that stays selected keeps its place in the order.

    /// False by default.
    void SetSupportMultipleSelections(bool support);
    bool GetSupportMultipleSelections() const;
    /// True by default.
    void SetSupportDeselectAllOnEmptyTreeClick(bool support);
    /// In select mode a plain click adds a row to the selection, or takes it out.
    void SetInSelectMode(bool inSelectMode);

    void SelectRow(const TreeRowPtr& row, SelectionChange change, Notification notification = Notification::Send);
    void SelectRows(const TreeRows& rows, SelectionChange change, Notification notification = Notification::Send);
    void SelectAllRows(Notification notification = Notification::Send);
    void DeselectAllRows(Notification notification = Notification::Send);

    /// In the order of selection, without the first `skipped`, which cost nothing.
    TreeRows GetSelectedRows(std::size_t skipped = 0) const;
    std::size_t CountSelectedRows() const;
    bool IsRowSelected(const TreeRowPtr& row) const;
    bool IsAnyRowSelected() const { return CountSelectedRows() > 0; }
    bool IsSingleRowSelected() const { return CountSelectedRows() == 1; }

    /// The row from which Shift extends a range, and the row from which the keys go on. Selecting a row makes it
    /// both; either is null while it is not among the rows.
    TreeRowPtr GetAnchorRow() const;
    TreeRowPtr GetCursorRow() const;
    /// Sets both, and leaves the selection as it is. A row that is not among the tree's rows leaves that one as it is.
    void SetAnchorAndCursorRows(const TreeRowPtr& anchor, const TreeRowPtr& cursor);

    // Callbacks

    /// A row's first cell begins after a margin, or in an outline after the row's indentation and triangle.
    void SetDrawCellOfRowCallback(DrawCellFunction callback);
    void SetDrawTreeBackgroundCallback(DrawBackgroundFunction callback);
    void SetRowSelectionColorCallback(SelectionColorFunction callback);
    void SetCellSortDataFunction(CellSortDataFunction function);
    void SetRowSortingFunction(RowSortingFunction function);
    /// A row has come on screen, or has left it.
    void SetRowVisibilityChangedCallback(RowFunction callback);
    void SetRowOpenStateChangedCallback(RowOpenStateFunction callback);
    void SetRowsSelectionChangedCallback(SelectionChangedFunction callback);
    void SetRowDoubleClickedCallback(RowFunction callback);
    void SetSelectedRowsBeingDraggedCallback(RowsDraggedFunction callback);
    /// The row is null below the last one. The point is in the tree's coordinates. The selection is left as it is.
    void SetRowContextMenuCallback(ContextMenuFunction callback);
    /// There is no data with `DropPhase::Leave`.
    void SetDropSupportCallback(DropSupportFunction callback);
    /// The user resized or moved a column; the tree's own changes of them are not told.
    void SetColumnsChangedCallback(ColumnsChangedFunction callback);

    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;

    bool UI_WantsDragDropEvents() const override;
    bool UI_HandleDragEnter(PointF point, const datatransfer::OS_ReceiveData& data,
                            datatransfer::DropAction& action) override;
    bool UI_HandleDragOver(PointF point, const datatransfer::OS_ReceiveData& data,
                           datatransfer::DropAction& action) override;
    void UI_HandleDragLeave(const datatransfer::OS_ReceiveData& data) override;
    bool UI_HandleDrop(PointF point, const datatransfer::OS_ReceiveData& data,
                       datatransfer::DropAction& action) override;

protected:
    /// Draws what lies behind the rows.
    virtual void DrawBackground(pintrix::Pintrix* context, const RectF& rect);
    /// Draws the outermost pixel of the tree's rectangle.
    virtual void DrawFrame(pintrix::Pintrix* context);

    /// Moves the selection by the up or the down arrow, or extends it with Shift. False for any other key.
    bool HandleArrowKeysToSelectRow(const ui::KeyboardEvent& event);

    QWidget* CreateWidget(QWidget* parent) override;
    QWidget* GetWidgetForChildren() const override;

private:
    friend class UI_MultiColumnTreeHeaderRow;
    friend class UI_MultiColumnTreeRow;
    friend class detail::HeaderWidget;
    friend class detail::TreeWidget;

    const std::unique_ptr<detail::TreeState> mState;
};

} // namespace vyrui::controls
