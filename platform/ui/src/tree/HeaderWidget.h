#pragma once

#include "tree/TreeState.h"

#include <QHeaderView>

namespace vyrui::detail {

/// Lets the user resize, move and click a tree's columns, and writes what they do into the tree's state.
/// A section's logical index is its column's identifier.
class HeaderWidget final : public QHeaderView
{
public:
    HeaderWidget(controls::UI_MultiColumnTree& tree, QWidget* parent);

    /// Takes the widths and the order.
    void ShowColumns(const Columns& columns);
    void DrawColumns(pintrix::Pintrix* context) const;
    /// Whether a press there would start to resize a column.
    bool IsOnColumnEdge(float x) const;

    QSize sizeHint() const override { return {0, TreeState::kHeaderHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int section) const override;
    /// The second of two quick clicks sorts again.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }

private:
    /// Null when the sections are not, or not yet, the tree's columns.
    TreeState* GetSettledState() const;
    void DrawColumn(pintrix::Pintrix* context, const RectF& rect, ColumnID column) const;

    void OnResized(int section, int width);
    void OnMoved(int from, int to);
    void OnClicked(int section);

    ui::WeakNodePtr<controls::UI_MultiColumnTree> mTree;
    bool mIsTakingColumns = false;
};

} // namespace vyrui::detail
