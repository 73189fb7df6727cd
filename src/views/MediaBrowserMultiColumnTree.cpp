/*
 * Adapts the toolkit's tree and its header row to the panel's look, and draws the contents of
 * cells. The tree's constructor installs callbacks for the background, drops and the selection
 * colour; the colour callback reads the focus whenever it is asked. A focus change therefore
 * repaints the tree and then informs the registered listeners. The free functions at the end draw
 * text, a video frame or an image into a cell and keep no state of their own.
 */
#include "views/MediaBrowserMultiColumnTree.h"

#include "views/IntGeometry.h"

#include <vyrmediabrowser/FrameDrawing.h>

#include <vyrui/NodeManager.h>

#include <algorithm>
#include <cmath>

namespace vyrmediabrowser {
namespace {

using namespace vyrui;

constexpr UTF16View kBlanks = u" \t";

void FrameNode(pintrix::Pintrix* context, const ui::UI_Node& node)
{
    FrameRect(context, GetIntLocalRect(node), ui::GetColor(skins::core::utilities::GetDividerColorID()));
}

UTF16View TrimLeadingBlanks(UTF16View text)
{
    // For text of blanks alone the search gives npos, which min() turns into the size, so the
    // result is empty and substr() does not throw.
    return text.substr(std::min(text.find_first_not_of(kBlanks), text.size()));
}

UTF16View TrimTrailingBlanks(UTF16View text)
{
    const auto last = text.find_last_not_of(kBlanks);
    // For "ab" followed by two blanks the last other character is at 1, so 2 characters are kept.
    return last == UTF16View::npos ? UTF16View() : text.substr(0, last + 1);
}

} // namespace

MediaBrowserMultiColumnTree::MediaBrowserMultiColumnTree(unsigned numberOfColumns, float rowHeight)
    : UI_MultiColumnTree(numberOfColumns, rowHeight)
{
    SetDrawTreeBackgroundCallback([](pintrix::Pintrix* context, const RectF& rect) {
        context->GetSurface()->FillRect(ui::GetColor(ui::ColorID::ContentBackground), rect);
    });
    SetDropSupportCallback([](controls::DropPhase phase, controls::DropSupportData* data) {
        // The data can be null, and the cursor is still set then. The comparison below relies on
        // the order of DropPhase: phases before Leave show the drop cursor, Leave and later ones
        // the default.
        if (data)
            data->mAction = datatransfer::DropAction::None;
        ui::DisplayCursor(phase < controls::DropPhase::Leave ? ui::Cursor::DropAllowed : ui::Cursor::Default);
        return true;
    });
    SetRowSelectionColorCallback(
        [this] { return UI_HasKeyboardFocus() ? ui::ColorID::SelectedRow : ui::ColorID::SelectedRowWithoutFocus; });
    SetWantsKeyboardFocus(true);
}

void MediaBrowserMultiColumnTree::AddFocusChangedCallback(vyrcore::Callback<void(bool hasFocus)> callback)
{
    mFocusChangedCallbacks.Add(std::move(callback));
}

bool MediaBrowserMultiColumnTree::UI_DoKeyboardEvent(ui::UI_Node* /*target*/, const ui::KeyboardEvent& event)
{
    if (!UI_IsEnabled() || !UI_WantsKeyboardFocus() || event.GetType() != ui::KeyboardEventType::KeyDown)
        return false;
    // An arrow counts on its own or with the Extend modifier. Other keys return false.
    const auto is = [&](ui::KeyboardCode code) {
        return event.CompareShortcut(code) || event.CompareShortcut(code, ui::Modifier::Extend);
    };
    return (is(ui::KeyboardCode::Up) || is(ui::KeyboardCode::Down)) && HandleArrowKeysToSelectRow(event);
}

void MediaBrowserMultiColumnTree::UI_FocusChanged(ui::FocusReason /*reason*/)
{
    // The selection colour depends on the focus, so the rows must be drawn again.
    UI_Invalidate();
    mFocusChangedCallbacks.Invoke(UI_HasKeyboardFocus());
}

void MediaBrowserMultiColumnTree::DrawFrame(pintrix::Pintrix* context)
{
    FrameNode(context, *this);
}

void MediaBrowserMultiColumnTreeHeaderRow::UI_Draw(pintrix::Pintrix* context)
{
    // Restores the surface on return, so the anti-aliasing does not carry over to what is drawn
    // next.
    const pintrix::SavedSurfaceState saved(*context->GetSurface());
    context->GetSurface()->SetAntiAliasing(pintrix::AntiAliasing::On);
    UI_MultiColumnTreeHeaderRow::UI_Draw(context);
    FrameNode(context, *this);
}

void MediaBrowserMultiColumnTreeHeaderRow::SetColumnResizeCursor()
{
    ui::DisplayCursor(ui::Cursor::ResizeColumn);
}

void DrawCellText(pintrix::Pintrix* context, const RectF& cell, PointF offset, UTF16View text)
{
    const auto font = ui::NewThemeFont(*context->GetSupplier());
    const auto brush = context->GetSupplier()->NewBrush(ui::GetColor(ui::ColorID::CellText));
    // For a cell at y 0 with height 18 and font size 12 the baseline is floor(9 + 0 + 6) - 1 = 14.
    // The floor puts it on a whole coordinate.
    const PointF origin{cell.x + offset.x, std::floor(cell.height * 0.5f + cell.y + font.GetSize() * 0.5f) - 1};

    auto& surface = *context->GetSurface();
    // Saved before the clip is set, so the clip to this cell ends with the function.
    const pintrix::SavedSurfaceState saved(surface);
    ui::UI_ClipToRect(context, cell);
    surface.SetAntiAliasing(pintrix::AntiAliasing::On);
    surface.DrawString(brush, font, TrimTrailingBlanks(TrimLeadingBlanks(text)), origin, pintrix::TextAlignment::Left,
                       pintrix::TextTruncation::End, cell.width - offset.x);
}

void DrawCellVideoFrame(pintrix::Pintrix* context, const RectF& cell, const TXV::VideoFrameRef& frame)
{
    if (frame)
        BlitFrame(frame, frame->GetBounds(), context, ToIntRect(cell), 1.0f);
}

void DrawCellImage(pintrix::Pintrix* context, PointF topLeft, const pintrix::Image& image)
{
    const pintrix::SavedSurfaceState saved(*context->GetSurface());
    if (image)
        context->GetSurface()->DrawImage(image, topLeft, 1.0f);
}

} // namespace vyrmediabrowser
