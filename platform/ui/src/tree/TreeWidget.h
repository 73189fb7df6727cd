#pragma once

#include "tree/TreeState.h"

#include <QTreeView>

namespace vyrui::detail {

class HeaderWidget;

/// Scrolls a tree's opened rows under its header. To Qt they are a flat table that has only a size: the rows, their
/// selection and their looks stay with the node, which spares the signals and the bookkeeping that Qt has for each row.
class TreeWidget final : public QTreeView
{
public:
    TreeWidget(controls::UI_MultiColumnTree& tree, QWidget* parent);

    /// Null while the tree has no widget.
    static TreeWidget* Of(const controls::UI_MultiColumnTree& tree);

    HeaderWidget& GetHeader() const { return *mHeader; }

    /// Any number of calls cost one refresh, which comes before the next paint.
    void ScheduleRefresh();

    /// From the node's coordinates to those of the rows; nothing for a point on the header or a scroll bar.
    std::optional<PointF> MapToRows(PointF point) const;
    int CountRowsPerPage() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // The node has seen these, and Qt's own selection must stay empty.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class Table;
    class RowSizer;

    /// Runs `function` on the node's state, if the node still exists and this is still its widget.
    void WithState(const std::function<void(TreeState&)>& function) const;

    void Refresh(TreeState& state);
    void UpdateLayout(TreeState& state);
    void Reveal(const TreeState& state, const TreeRowPtr& row);
    void UpdateRowsOnScreen(TreeState& state);
    PointF GetScrollOffset() const;

    ui::WeakNodePtr<controls::UI_MultiColumnTree> mTree;
    Table* mTable;
    RowSizer* mRowSizer;
    HeaderWidget* mHeader;
    bool mRefreshIsScheduled = false;
};

} // namespace vyrui::detail
