#include "Drags.h"

#include "Conversions.h"
#include "ImageSource.h"
#include "InputRouters.h"
#include "Widgets.h"

#include <vyrui/Embedding.h>

#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>

namespace vyrui {
namespace {

using datatransfer::DropAction;

static_assert(static_cast<int>(DropAction::Copy) == Qt::CopyAction &&
              static_cast<int>(DropAction::Move) == Qt::MoveAction &&
              static_cast<int>(DropAction::Link) == Qt::LinkAction);

constexpr QLatin1String kFileListType("text/uri-list");
constexpr QLatin1String kPayloadType("application/x-vyrui-payload");
constexpr QByteArrayView kFileScheme = "file://";

/// Within a process Qt hands the receiver the very object that the sender made.
struct MimeDataWithPayload final : QMimeData
{
    std::any mPayload;
};

detail::DragLoop& GetDragLoop()
{
    static detail::DragLoop loop;
    return loop;
}

std::vector<UTF16String> GetFilePaths(const QMimeData& data)
{
    std::vector<UTF16String> paths;
    for (const QByteArray& line : data.data(kFileListType).split('\n')) {
        // The path begins after the name of the host, which is usually empty.
        const qsizetype start = line.startsWith(kFileScheme) ? line.indexOf('/', kFileScheme.size()) : -1;
        if (start >= 0)
            paths.push_back(vyrcore::ToUTF16(QByteArray::fromPercentEncoding(line.mid(start).trimmed()).toStdString()));
    }
    return paths;
}

void Answer(QDropEvent& event, bool wouldTake, DropAction action)
{
    event.setDropAction(wouldTake ? static_cast<Qt::DropAction>(action) : Qt::IgnoreAction);
    event.setAccepted(wouldTake && action != DropAction::None);
}

PointF GetPosition(const QDropEvent& event, const QWidget& receiver, const ui::UI_Node& node)
{
    return node.UI_GlobalToLocal(detail::FromQt(receiver.mapToGlobal(event.position())));
}

} // namespace

datatransfer::OS_ReceiveData ReadDrag(const QMimeData& data)
{
    const auto* own = dynamic_cast<const MimeDataWithPayload*>(&data);
    return {own ? own->mPayload : std::any(), GetFilePaths(data)};
}

namespace datatransfer {

const pintrix::SupplierInterface* OS_SendData::GetImageSupplier() const
{
    return &pintrix::kSupplier;
}

bool OS_SendData::DoDragAndDrop(DropAction allowed)
{
    // The drag's loop runs events, and a host may close the panel from any of them: what started the drag must be
    // there when it ends.
    const vyrcore::threads::UserInterfaceCall call;
    detail::PrepareForModalLoop();

    auto* data = new MimeDataWithPayload;
    data->mPayload = mPayload;
    // A drag without any format would not start.
    data->setData(kPayloadType, {});
    if (!mFilePaths.empty())
        detail::SetFilePaths(*data, mFilePaths);

    // The loop disposes of it. Its source is the application, since the widget it started from may go meanwhile.
    auto* drag = new QDrag(QCoreApplication::instance());
    drag->setMimeData(data);
    if (mDragImage) {
        const QScreen* screen = QGuiApplication::screenAt(detail::ToQt(mEvent.mGlobalPosition).toPoint());
        drag->setPixmap(detail::ToQPixmap(mDragImage, screen ? screen->devicePixelRatio() : 1));
    }

    const auto actions = Qt::DropActions::fromInt(static_cast<int>(allowed));
    const Qt::DropAction done = GetDragLoop() ? GetDragLoop()(*drag, actions) : drag->exec(actions, Qt::CopyAction);
    return done != Qt::IgnoreAction;
}

} // namespace datatransfer

namespace ui {

bool UI_DragDropHandler::UI_WantsDragDropEvents() const
{
    return false;
}

bool UI_DragDropHandler::UI_HandleDragEnter(PointF, const datatransfer::OS_ReceiveData&, DropAction&)
{
    return false;
}

bool UI_DragDropHandler::UI_HandleDragOver(PointF, const datatransfer::OS_ReceiveData&, DropAction&)
{
    return false;
}

void UI_DragDropHandler::UI_HandleDragLeave(const datatransfer::OS_ReceiveData&) {}

bool UI_DragDropHandler::UI_HandleDrop(PointF, const datatransfer::OS_ReceiveData&, DropAction&)
{
    return false;
}

} // namespace ui

namespace detail {

void SetDragLoop(DragLoop loop)
{
    GetDragLoop() = std::move(loop);
}

void SetFilePaths(QMimeData& data, const std::vector<UTF16String>& paths)
{
    QByteArray list;
    for (const UTF16String& path : paths)
        list.append(kFileScheme)
            .append(QByteArray::fromStdString(vyrcore::ToUTF8(path)).toPercentEncoding("/"))
            .append("\r\n");
    data.setData(kFileListType, list);
}

DropRouter& DropRouter::Get()
{
    static auto& router = *new DropRouter;
    return router;
}

bool DropRouter::OnEnter(const QWidget& receiver, QDropEvent& event)
{
    auto* view = dynamic_cast<ui::UI_SubView*>(FindNode(&receiver));
    if (!view || !view->UI_WantsDragDropEvents())
        return false;
    mTarget = ui::WeakNodePtr(view);
    const auto data = mData = std::make_shared<datatransfer::OS_ReceiveData>(ReadDrag(*event.mimeData()));

    const vyrcore::threads::UserInterfaceCall call;
    DropAction action = DropAction::None;
    const bool wouldTake = view->UI_HandleDragEnter(GetPosition(event, receiver, *view), *data, action);
    Answer(event, wouldTake, action);
    // Qt tells a widget nothing more of a drag whose entry it refused.
    event.accept();
    return true;
}

bool DropRouter::OnMoveOrDrop(const QWidget& receiver, QDropEvent& event)
{
    ui::UI_SubView* view = GetTarget(receiver);
    if (!view)
        return false;
    const vyrcore::threads::UserInterfaceCall call;
    const bool isDrop = event.type() == QEvent::Drop;
    const auto data = isDrop ? std::exchange(mData, nullptr) : mData;
    const PointF point = GetPosition(event, receiver, *view);

    DropAction action = DropAction::None;
    const bool taken =
        isDrop ? view->UI_HandleDrop(point, *data, action) : view->UI_HandleDragOver(point, *data, action);
    Answer(event, taken, action);
    // A view that refuses a drop may not have reckoned with one, and would wait for ever for the drag to leave.
    if (isDrop && !taken)
        view->UI_HandleDragLeave(*data);
    return true;
}

bool DropRouter::OnLeave(const QWidget& receiver)
{
    ui::UI_SubView* view = GetTarget(receiver);
    if (!view)
        return false;
    const vyrcore::threads::UserInterfaceCall call;
    view->UI_HandleDragLeave(*std::exchange(mData, nullptr));
    return true;
}

void DropRouter::OnWidgetGone(const ui::UI_Node& node)
{
    const ui::UI_SubView* target = mTarget.Get();
    if (!target || target == &node) {
        mTarget = {};
        mData = nullptr;
    }
}

ui::UI_SubView* DropRouter::GetTarget(const QWidget& receiver) const
{
    return mData && FindNode(&receiver) == mTarget.Get() ? mTarget.Get() : nullptr;
}

} // namespace detail
} // namespace vyrui
