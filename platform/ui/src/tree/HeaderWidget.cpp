/*
 * Keeps the sections of a QHeaderView and the columns of a tree in step, in both directions.
 * ShowColumns pushes the state into the sections; the view's signals bring the user's changes back
 * through OnResized, OnMoved and OnClicked. GetSettledState stands between the two, so that the
 * view's answers to a push are not taken for the user's work. Painting takes a detour: paintEvent
 * calls the header row's UI_Draw, which calls DrawColumns here.
 */
#include "tree/HeaderWidget.h"

#include "Conversions.h"
#include "PainterPintrix.h"
#include "Widgets.h"
#include "tree/Triangle.h"

#include <QPaintEvent>
#include <QScopedValueRollback>

#include <cmath>

namespace vyrui::detail {
namespace {

using controls::SortDirection;

constexpr float kTitleInset = 4;
constexpr float kSortMarkWidth = 18;
constexpr float kSeparatorInset = 4;

} // namespace

HeaderWidget::HeaderWidget(controls::UI_MultiColumnTree& tree, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
    , mTree(&tree)
{
    setSectionsMovable(true);
    // The same limits as in Columns::GetWidthAt, so the view accepts the widths from ShowColumns
    // unchanged.
    setMinimumSectionSize(Columns::kMinimumWidth);
    setMaximumSectionSize(Columns::kMaximumWidth);

    Connect(this, &QHeaderView::sectionResized, &tree,
            [this](int section, int, int width) { OnResized(section, width); });
    // The signal's first argument, the logical index, is not needed: Columns::Move works with
    // positions, as the other two are.
    Connect(this, &QHeaderView::sectionMoved, &tree, [this](int, int from, int to) { OnMoved(from, to); });
    Connect(this, &QHeaderView::sectionClicked, &tree, [this](int section) { OnClicked(section); });
}

void HeaderWidget::ShowColumns(const Columns& columns)
{
    // moveSection and resizeSection emit the same signals as the user's dragging. Without this
    // flag, OnMoved would reorder the columns while the loop below reads them.
    const QScopedValueRollback taking(mIsTakingColumns, true);
    // The view takes this away whenever it is given a header.
    setSectionsClickable(true);
    for (unsigned position = 0; position < columns.Count(); ++position) {
        const auto section = static_cast<int>(columns.GetColumnAt(position));
        // Going from left to right, each move leaves the positions before it alone. For the order
        // 2, 0, 1, moving section 2 to the front already puts the others in place.
        moveSection(visualIndex(section), static_cast<int>(position));
        resizeSection(section, columns.GetWidthAt(position));
    }
}

TreeState* HeaderWidget::GetSettledState() const
{
    auto* tree = mTree.Get();
    // While mColumnsChanged is set, the state holds columns that the sections do not show yet, and
    // a section's number or width could belong to a column that has been replaced.
    return tree && !mIsTakingColumns && !tree->mState->mColumnsChanged ? tree->mState.get() : nullptr;
}

void HeaderWidget::OnResized(int section, int width)
{
    if (auto* state = GetSettledState()) {
        state->mColumns.Get(section).mWidth = static_cast<float>(width);
        state->NoteColumnsChange();
    }
}

void HeaderWidget::OnMoved(int from, int to)
{
    if (auto* state = GetSettledState()) {
        // Qt and Columns::Move count the target alike, as the position once the column has been
        // taken out, so no correction is needed.
        state->mColumns.Move(from, to);
        state->NoteColumnsChange();
    }
}

void HeaderWidget::OnClicked(int section)
{
    auto* state = GetSettledState();
    if (!state)
        return;

    auto& columns = state->mColumns;
    const auto column = static_cast<ColumnID>(section);
    // Only a click on the column that already sorts in ascending order reverses it; any other
    // click sorts ascending.
    const bool turns = columns.mSortColumn == column && columns.mSortDirection == SortDirection::Ascending;
    columns.mSortColumn = column;
    columns.mSortDirection = turns ? SortDirection::Descending : SortDirection::Ascending;
    state->mTree.SortTree();
}

bool HeaderWidget::IsOnColumnEdge(float x) const
{
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    const auto point = static_cast<int>(x);
    // Looks a grip's width to either side; different sections mean an edge between them. With a
    // grip of 4 and an edge at 100, x = 98 compares the sections at 94 and 102. Left of the first
    // section there is nothing to resize, hence the test for a negative index, but the right edge
    // of the last one counts.
    const int before = logicalIndexAt(point - grip);
    return before >= 0 && before != logicalIndexAt(point + grip);
}

void HeaderWidget::paintEvent(QPaintEvent* event)
{
    auto* tree = mTree.Get();
    // Paints nothing once the tree is gone or while it has no header row.
    if (auto* header = tree ? tree->GetHeaderRow() : nullptr) {
        CallHandler([&] {
            QPainter painter(viewport());
            PainterPintrix context(painter, event->rect());
            header->UI_Draw(&context);
        });
    }
}

void HeaderWidget::DrawColumns(pintrix::Pintrix* context) const
{
    context->GetSurface()->FillRect(ui::GetColor(ui::ColorID::PanelBackground), FromQt(QRectF(rect())));
    // Goes by logical index, which is also the column's identifier; sectionViewportPosition
    // accounts for the displayed order and for scrolling.
    for (int section = 0; section < count(); ++section)
        DrawColumn(context, FromQt(QRectF(sectionViewportPosition(section), 0, sectionSize(section), height())),
                   section);
}

/// Qt asks for the picture that follows the pointer while a column is moved.
void HeaderWidget::paintSection(QPainter* painter, const QRect& rect, int section) const
{
    painter->fillRect(rect, ToQColor(ui::ColorID::ControlHovered));
    PainterPintrix context(*painter, rect);
    DrawColumn(&context, FromQt(QRectF(rect)), section);
}

void HeaderWidget::DrawColumn(pintrix::Pintrix* context, const RectF& rect, ColumnID column) const
{
    const auto* tree = mTree.Get();
    // There may still be more sections than columns after the number of columns was reduced; those
    // are skipped.
    if (!tree || column >= tree->mState->mColumns.Count())
        return;

    const auto& columns = tree->mState->mColumns;
    const bool sorts = columns.mSortColumn == column;
    auto& surface = *context->GetSurface();
    const auto font = ui::NewThemeFont(*context->GetSupplier());
    // Centres the span from ascent to descent. With a height of 24, an ascent of 11 and a descent
    // of 3, the baseline is at 16, which leaves 5 above and below. Rounding puts it on a whole
    // pixel.
    const float baseline = std::round(rect.y + (rect.height + font.GetAscent() - font.GetDescent()) / 2);
    // The sort mark takes the place of the right inset: a width of 100 leaves 78 for the title
    // with the mark and 92 without. At the least width of 20 the mark leaves -2, so the title is
    // dropped and the mark stays.
    const float room = rect.width - kTitleInset - (sorts ? kSortMarkWidth : kTitleInset);

    if (room > 0) {
        surface.DrawString({ui::GetColor(sorts ? ui::ColorID::CellText : ui::ColorID::SecondaryText)}, font,
                           columns.Get(column).mName, {rect.x + kTitleInset, baseline}, pintrix::TextAlignment::Left,
                           pintrix::TextTruncation::End, room);
    }
    if (sorts) {
        DrawTriangle(context, {rect.Right() - kSortMarkWidth, rect.y, kSortMarkWidth, rect.height},
                     columns.mSortDirection == SortDirection::Ascending ? Pointing::Up : Pointing::Down);
    }
    surface.FillRect(ui::GetColor(ui::ColorID::ControlBorder),
                     {rect.Right() - 1, rect.y + kSeparatorInset, 1, rect.height - 2 * kSeparatorInset});
}

} // namespace vyrui::detail
