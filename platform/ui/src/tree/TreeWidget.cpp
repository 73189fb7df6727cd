/*
 * Shows a tree's opened rows in a Qt view whose model has a size but no content. A change, a
 * scroll, a resize or a show leads to ScheduleRefresh, which queues one Refresh to update the
 * layout, scroll, repaint and report the rows on screen. Painting runs the other way: Qt asks for
 * a row by its index, and the tree's state draws it. Apart from the constructor, entry points
 * reach the state through WithState, because the node can go before its widget.
 */
#include "tree/TreeWidget.h"

#include "Conversions.h"
#include "PainterPintrix.h"
#include "Widgets.h"
#include "tree/HeaderWidget.h"
#include "tree/TreeInput.h"

#include <QAbstractItemDelegate>
#include <QKeyEvent>
#include <QScrollBar>

namespace vyrui::detail {

// Holds the counts that the view last heard of; they lag behind the tree's until UpdateLayout
// runs.
class TreeWidget::Table final : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : mRows; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : mColumns; }
    QVariant data(const QModelIndex& /*index*/, int /*role*/) const override { return {}; }

    /// Grows or shrinks at the end, which leaves the view scrolled as it is. Answers whether the size changed.
    bool Resize(int rows, int columns)
    {
        const bool changed = rows != mRows || columns != mColumns;
        // The row count is still the old one during this reset, so the insertion or removal below
        // starts from what the view knows.
        if (columns != mColumns) {
            beginResetModel();
            mColumns = columns;
            endResetModel();
        }
        if (rows > mRows) {
            // Qt takes the first and the last new index, both included: growing from 3 rows to 5
            // announces 3 and 4.
            beginInsertRows({}, mRows, rows - 1);
            mRows = rows;
            endInsertRows();
        } else if (rows < mRows) {
            beginRemoveRows({}, rows, mRows - 1);
            mRows = rows;
            endRemoveRows();
        }
        return changed;
    }

private:
    int mRows = 0;
    int mColumns = 0;
};

/// Tells the view how high a row is.
class TreeWidget::RowSizer final : public QAbstractItemDelegate
{
public:
    using QAbstractItemDelegate::QAbstractItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& /*option*/, const QModelIndex& /*index*/) const override
    {
        return {0, mHeight};
    }
    void paint(QPainter* /*painter*/, const QStyleOptionViewItem& /*option*/,
               const QModelIndex& /*index*/) const override
    {}

    // CountRowsPerPage divides by this, so it must stay above zero.
    int mHeight = 1;
};

TreeWidget::TreeWidget(controls::UI_MultiColumnTree& tree, QWidget* parent)
    : QTreeView(parent)
    , mTree(&tree)
    , mTable(new Table(this))
    , mRowSizer(new RowSizer(this))
    , mHeader(new HeaderWidget(tree, this))
{
    setHeader(mHeader);
    // Has to follow setHeader, where a QTreeView pins the first section because it usually holds
    // the tree structure.
    mHeader->setFirstSectionMovable(true);
    setModel(mTable);
    setItemDelegate(mRowSizer);

    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(TreeState::kFrameWidth);
    setUniformRowHeights(true);
    setRootIsDecorated(false);
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setAutoScroll(false);
    // Makes the scroll bar's value a distance in pixels, on which Reveal, UpdateRowsOnScreen and
    // GetScrollOffset rely.
    setVerticalScrollMode(ScrollPerPixel);

    // UpdateLayout gives the header its columns only when this is set, and a new header has none
    // yet.
    tree.mState->mColumnsChanged = true;
    UpdateLayout(*tree.mState);
}

TreeWidget* TreeWidget::Of(const controls::UI_MultiColumnTree& tree)
{
    return static_cast<TreeWidget*>(tree.GetWidget());
}

// May return without a call, so a caller sets its fallback first, as keyPressEvent does.
void TreeWidget::WithState(const std::function<void(TreeState&)>& function) const
{
    if (auto* tree = mTree.Get(); tree && Of(*tree) == this)
        CallHandler([&] { function(*tree->mState); });
}

void TreeWidget::ScheduleRefresh()
{
    if (std::exchange(mRefreshIsScheduled, true))
        return;
    const auto refresh = [this] {
        // Lowered before the work, so that a change made by a handler during the refresh queues
        // another one.
        mRefreshIsScheduled = false;
        // A hidden widget drops the refresh; showEvent schedules a new one.
        if (isVisible())
            WithState([&](TreeState& state) { Refresh(state); });
    };
    // With `this` as the context, Qt discards the queued call if the widget is destroyed first.
    QMetaObject::invokeMethod(this, refresh, Qt::QueuedConnection);
}

void TreeWidget::Refresh(TreeState& state)
{
    // The order matters: the scroll range depends on the layout, a row to reveal wins over
    // scrolling to the top, and the rows on screen are worked out from the final position. Moving
    // a scroll bar here queues one more refresh through scrollContentsBy, but the requests have
    // been taken by then.
    UpdateLayout(state);
    if (std::exchange(state.mMustScrollToTop, false))
        verticalScrollBar()->setValue(0);
    Reveal(state, std::exchange(state.mRowToReveal, nullptr));
    update();
    viewport()->update();
    mHeader->viewport()->update();
    UpdateRowsOnScreen(state);
}

void TreeWidget::UpdateLayout(TreeState& state)
{
    bool changed =
        mTable->Resize(static_cast<int>(state.mRows.GetOpened().size()), static_cast<int>(state.mColumns.Count()));
    // `|=` evaluates its right side in any case, so the new height is stored even if the size has
    // changed too.
    changed |= std::exchange(mRowSizer->mHeight, state.mRowHeight) != state.mRowHeight;
    if (changed)
        doItemsLayout();

    // Comes after the resize, so that the model already counts the new columns when the header is
    // given them.
    if (std::exchange(state.mColumnsChanged, false)) {
        setHeaderHidden(!state.mHeader);
        mHeader->ShowColumns(state.mColumns);
        updateGeometries();
    }
}

void TreeWidget::Reveal(const TreeState& state, const TreeRowPtr& row)
{
    const auto index = state.mTree.GetRowIndex(row);
    if (!index)
        return;

    // A scroll bar that is about to appear takes from the height.
    QEvent layOutScrollBars(QEvent::LayoutRequest);
    QTreeView::event(&layOutScrollBars);

    const int top = static_cast<int>(*index) * state.mRowHeight;
    // Scrolls as little as possible. With rows of 20, a viewport of 100 and a row at 200, an
    // offset of 0 becomes 120, 150 stays, and 300 becomes 200. If the viewport is lower than a
    // row, the row's top wins.
    const int offset = std::max(verticalScrollBar()->value(), top + state.mRowHeight - viewport()->height());
    verticalScrollBar()->setValue(std::min(offset, top));
}

void TreeWidget::UpdateRowsOnScreen(TreeState& state)
{
    const auto& opened = state.mRows.GetOpened();
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    // Rounds up to include a row that is partly visible. With rows of 20, an offset of 30 and a
    // viewport of 100, `end` is 149 / 20 = 7 and `begin` is 1, so rows 1 to 6 are on screen.
    const auto end = std::min<std::size_t>(opened.size(), (bottom + state.mRowHeight - 1) / state.mRowHeight);
    const auto begin = std::min<std::size_t>(end, top / state.mRowHeight);

    const auto changed = state.mRowsOnScreen.Update({opened.begin() + begin, opened.begin() + end}, GetScrollOffset());
    // Passed by reference, since for_each would otherwise copy the handler.
    if (state.mRowVisibilityChanged)
        std::ranges::for_each(changed, std::cref(state.mRowVisibilityChanged));
}

PointF TreeWidget::GetScrollOffset() const
{
    return FromQt(QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value()));
}

std::optional<PointF> TreeWidget::MapToRows(PointF point) const
{
    const RectF rows = FromQt(QRectF(viewport()->geometry()));
    if (point.x < rows.x || point.x >= rows.Right() || point.y < rows.y || point.y >= rows.Bottom())
        return std::nullopt;
    // With the viewport at (1, 23) and a scroll offset of (0, 40), the point (11, 33) becomes (10,
    // 50).
    const PointF offset = GetScrollOffset();
    return PointF{point.x - rows.x + offset.x, point.y - rows.y + offset.y};
}

int TreeWidget::CountRowsPerPage() const
{
    // Counts whole rows, but at least one, so that paging still moves in a very low viewport.
    return std::max(1, viewport()->height() / mRowSizer->mHeight);
}

bool TreeWidget::event(QEvent* event)
{
    const bool handled = QTreeView::event(event);
    // This paint event is for the frame; the viewport's own arrives in paintEvent. Drawing after
    // the base class puts the tree's frame on top of Qt's.
    if (event->type() == QEvent::Paint) {
        WithState([&](TreeState& state) {
            QPainter painter(this);
            PainterPintrix context(painter, static_cast<QPaintEvent*>(event)->rect());
            state.mTree.DrawFrame(&context);
        });
    }
    return handled;
}

void TreeWidget::paintEvent(QPaintEvent* event)
{
    // The painter ends with this block, because QTreeView opens its own on the viewport below, and
    // the rows must land on the background.
    WithState([&](TreeState& state) {
        QPainter painter(viewport());
        PainterPintrix context(painter, event->rect());
        state.mTree.DrawBackground(&context, FromQt(QRectF(viewport()->rect())));
    });
    QTreeView::paintEvent(event);
}

void TreeWidget::drawRow(QPainter* painter, const QStyleOptionViewItem& /*option*/, const QModelIndex& index) const
{
    WithState([&](const TreeState& state) {
        PainterPintrix context(*painter, viewport()->rect());
        state.DrawRow(&context, index.row(), GetScrollOffset(), static_cast<float>(viewport()->width()));
    });
}

void TreeWidget::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    // Qt would shift the viewport's children, whose places are their nodes' business.
    mHeader->setOffset(horizontalScrollBar()->value());
    // The base class is not called, so this refresh is what moves the picture.
    ScheduleRefresh();
}

void TreeWidget::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    ScheduleRefresh();
}

void TreeWidget::showEvent(QShowEvent* event)
{
    QTreeView::showEvent(event);
    ScheduleRefresh();
}

void TreeWidget::keyPressEvent(QKeyEvent* event)
{
    // Lets the key go on to the parent if the state can't be reached.
    event->ignore();
    WithState([&](TreeState& state) {
        const auto code = FromQt(static_cast<Qt::Key>(event->key()));
        event->setAccepted(HandlePagingKey(state, code, FromQt(event->modifiers()), CountRowsPerPage()));
    });
}

void TreeWidget::mousePressEvent(QMouseEvent* event)
{
    event->ignore();
}

void TreeWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->ignore();
}

void TreeWidget::mouseMoveEvent(QMouseEvent* event)
{
    event->ignore();
}

void TreeWidget::mouseReleaseEvent(QMouseEvent* event)
{
    event->ignore();
}

} // namespace vyrui::detail
