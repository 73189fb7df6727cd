#pragma once

#include <vyrmediabrowser/CallbackList.h>

#include <TXV/VideoFrame.h>
#include <vyrui/controls/MultiColumnTree.h>

namespace vyrmediabrowser {

/// The tree control of the list view and the directory tree: the toolkit's, with the panel's colours and frame.
class MediaBrowserMultiColumnTree : public vyrui::controls::UI_MultiColumnTree
{
public:
    /// What both views start with.
    static constexpr unsigned kInitialColumnCount = 1;
    static constexpr float kInitialRowHeight = 18.0f;

    MediaBrowserMultiColumnTree(unsigned numberOfColumns, float rowHeight);

    void AddFocusChangedCallback(vyrcore::Callback<void(bool hasFocus)> callback);

    bool UI_DoKeyboardEvent(vyrui::ui::UI_Node* target, const vyrui::ui::KeyboardEvent& event) override;
    void UI_FocusChanged(vyrui::ui::FocusReason reason) override;

protected:
    void DrawFrame(vyrui::pintrix::Pintrix* context) override;

private:
    CallbackList<void(bool)> mFocusChangedCallbacks;
};

class MediaBrowserMultiColumnTreeHeaderRow : public vyrui::controls::UI_MultiColumnTreeHeaderRow
{
public:
    using UI_MultiColumnTreeHeaderRow::UI_MultiColumnTreeHeaderRow;

    void UI_Draw(vyrui::pintrix::Pintrix* context) override;

protected:
    void SetColumnResizeCursor() override;
};

/// Draws the text without the blanks around it, `offset.x` into the cell. It is centred between the cell's top and
/// bottom whatever `offset.y` is.
void DrawCellText(vyrui::pintrix::Pintrix* context, const vyrui::RectF& cell, vyrui::PointF offset,
                  vyrui::UTF16View text);

/// Stretches the frame, if there is one, over the cell.
void DrawCellVideoFrame(vyrui::pintrix::Pintrix* context, const vyrui::RectF& cell, const TXV::VideoFrameRef& frame);

void DrawCellImage(vyrui::pintrix::Pintrix* context, vyrui::PointF topLeft, const vyrui::pintrix::Image& image);

} // namespace vyrmediabrowser
