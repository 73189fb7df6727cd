#pragma once

#include <vyrui/Events.h>
#include <vyrui/Pintrix.h>

#include <any>
#include <vector>

namespace vyrui::datatransfer {

/// What a drop does; a drag offers one or several.
enum class DropAction { None = 0, Copy = 1, Move = 2, Link = 4, CopyOrLink = 5 };

/// What a drag carries, and the means to run it.
class OS_SendData
{
public:
    explicit OS_SendData(const ui::OS_Event& event)
        : mEvent(event)
    {}

    /// For receivers in this process.
    void SetPayload(std::any payload) { mPayload = std::move(payload); }
    const std::any& GetPayload() const { return mPayload; }

    /// For any program, as `text/uri-list`.
    void SetFilePaths(std::vector<UTF16String> paths) { mFilePaths = std::move(paths); }
    const std::vector<UTF16String>& GetFilePaths() const { return mFilePaths; }

    const pintrix::SupplierInterface* GetImageSupplier() const;
    void SetDragImage(pintrix::Image image) { mDragImage = std::move(image); }

    /// Runs the drag to its end and answers whether it was dropped. Any input capture is cancelled first,
    /// and no node gets the release of the button.
    bool DoDragAndDrop(DropAction allowed);

private:
    ui::OS_Event mEvent;
    std::any mPayload;
    std::vector<UTF16String> mFilePaths;
    pintrix::Image mDragImage;
};

/// What a drag over a node carries.
class OS_ReceiveData
{
public:
    OS_ReceiveData(std::any payload, std::vector<UTF16String> filePaths)
        : mPayload(std::move(payload))
        , mFilePaths(std::move(filePaths))
    {}

    /// Empty when the drag comes from another program.
    const std::any& GetPayload() const { return mPayload; }
    const std::vector<UTF16String>& GetFilePaths() const { return mFilePaths; }

private:
    std::any mPayload;
    std::vector<UTF16String> mFilePaths;
};

} // namespace vyrui::datatransfer

namespace vyrui::ui {

/// A drop target. One that wants the events follows a drag from its entry to its leaving or its drop, whatever it
/// answers; by answering true with an action it says that it would take a drop at that point.
class UI_DragDropHandler
{
public:
    virtual bool UI_WantsDragDropEvents() const;
    virtual bool UI_HandleDragEnter(PointF point, const datatransfer::OS_ReceiveData& data,
                                    datatransfer::DropAction& action);
    virtual bool UI_HandleDragOver(PointF point, const datatransfer::OS_ReceiveData& data,
                                   datatransfer::DropAction& action);
    virtual void UI_HandleDragLeave(const datatransfer::OS_ReceiveData& data);
    virtual bool UI_HandleDrop(PointF point, const datatransfer::OS_ReceiveData& data,
                               datatransfer::DropAction& action);

protected:
    ~UI_DragDropHandler() = default;
};

} // namespace vyrui::ui
