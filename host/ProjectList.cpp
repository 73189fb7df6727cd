/*
 * Lists a project's items in rows and takes files dropped on it. Add() appends each item to the
 * project and to the rows in the same order, and activating a row relies on that to find its item
 * by position. A drop doesn't add rows itself: it is handed to Workspace::Import. The drag
 * handlers share one flag, which the painting turns into a tint over the list.
 */
#include "ProjectList.h"

#include "Texts.h"

#include <vyrui/Theme.h>

#include <QDropEvent>
#include <QHeaderView>
#include <QPainter>

namespace host {
namespace {

using vyrui::ui::ColorID;

// The order is also that of the header labels and of the texts given to each row in Add().
enum Column { Column_Name, Column_Label, Column_Duration };

constexpr int kRowHeight = 22;
constexpr int kLabelWidth = 80;
constexpr int kDurationWidth = 96;
constexpr int kOpaque = 255;
// 40 of 255 is about 16 % opaque, so the rows stay readable under the tint.
constexpr int kDropTintAlpha = 40;

QColor ToQColor(ColorID id, int alpha = kOpaque)
{
    const auto color = vyrui::ui::GetColor(id);
    return {color.red, color.green, color.blue, alpha};
}

// Empty when the item has no media. Media without video has no frame rate of its own, so its time
// is formatted at the 30-frame video rate.
QString DescribeDuration(const HSK::ProjectItemRef& item)
{
    const auto media = HSK::MasterClipUtils::GetMedia(HSK::ProjectItemUtils::GetMasterClip(item));
    if (!media)
        return {};
    const QRW::MediaFileInfo& file = media->GetFile();
    if (file.mVideo && file.mVideo->mIsStill)
        return Localized("$$$/Host/Project/Still=Still");
    return vyrui::ToDisplayText(
        FormatTime(file.mDuration, file.mVideo ? file.mVideo->mFrameRate : vyrmediatypes::kFrameRate_Video30));
}

/// Whatever else the sender allows, its files stay where they are.
void AcceptAsCopy(QDropEvent& event)
{
    // The action is set before a plain accept(), since acceptProposedAction() would bring back the
    // sender's proposal, which may be a move.
    event.setDropAction(Qt::CopyAction);
    event.accept();
}

} // namespace

ProjectList::ProjectList(HSK::ProjectRef project, Workspace& workspace)
    : mProject(std::move(project))
    , mWorkspace(workspace)
{
    setHeaderLabels({Localized("$$$/Host/Project/Name=Name"), Localized("$$$/Host/Project/Label=Label"),
                     Localized("$$$/Host/Project/Duration=Duration")});
    // Otherwise the last column would take the spare width, which is meant for the name.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(Column_Name, QHeaderView::Stretch);
    setColumnWidth(Column_Label, kLabelWidth);
    setColumnWidth(Column_Duration, kDurationWidth);
    setColumnHidden(Column_Label, true);
    setFrameShape(NoFrame);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setTextElideMode(Qt::ElideMiddle);
    setAcceptDrops(true);

    connect(this, &QTreeView::activated, [this](const QModelIndex& index) {
        // The row number serves as the index into the project's items. Sorting the rows, or adding
        // items to the project by another way than Add(), would open the wrong clip.
        mWorkspace.OpenInSourceMonitor({{GetFilePath(mProject->GetItems().at(index.row()))}});
    });
}

void ProjectList::Add(const HSK::ProjectItems& items, const QString& label)
{
    // The rows have no owner until addTopLevelItems() hands them to the widget, all in one
    // insertion.
    QList<QTreeWidgetItem*> rows;
    for (const auto& item : items) {
        mProject->AddItem(item);
        rows.append(new QTreeWidgetItem({vyrui::ToDisplayText(item->GetName()), label, DescribeDuration(item)}));
        rows.back()->setSizeHint(Column_Name, {0, kRowHeight});
    }
    addTopLevelItems(rows);
    // The column stays hidden until the first label comes, and nothing here hides it again.
    if (!label.isEmpty())
        setColumnHidden(Column_Label, false);
}

void ProjectList::dragEnterEvent(QDragEnterEvent* event)
{
    // Returning without accepting refuses the drag. Qt then sends no move or drop for it, so the
    // later handlers needn't check for files again.
    if (vyrui::ReadDrag(*event->mimeData()).GetFilePaths().empty())
        return;
    AcceptAsCopy(*event);
    SetDragIsOver(true);
}

void ProjectList::dragMoveEvent(QDragMoveEvent* event)
{
    // The base class isn't called, so the whole list accepts the drop, whatever its model says of
    // the row beneath.
    AcceptAsCopy(*event);
}

void ProjectList::dragLeaveEvent(QDragLeaveEvent*)
{
    SetDragIsOver(false);
}

void ProjectList::dropEvent(QDropEvent* event)
{
    // Qt sends no leave event after a drop, so the tint must be ended here as well.
    SetDragIsOver(false);
    const auto drag = vyrui::ReadDrag(*event->mimeData());
    // The cast gives null for a drag from elsewhere; its file paths are then imported with an
    // empty request function.
    const auto* fromPanel = std::any_cast<PanelItems>(&drag.GetPayload());
    mWorkspace.Import(fromPanel ? *fromPanel : PanelItems{drag.GetFilePaths()});
    AcceptAsCopy(*event);
}

void ProjectList::paintEvent(QPaintEvent* event)
{
    QTreeWidget::paintEvent(event);
    // A scroll area's contents are painted on its viewport, and after the base class so that the
    // hint and tint lie on top.
    QPainter painter(viewport());
    if (topLevelItemCount() == 0) {
        painter.setPen(ToQColor(ColorID::SecondaryText));
        painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap,
                         Localized("$$$/Host/Project/Empty=Drag clips here to import them"));
    }
    if (mDragIsOver) {
        painter.setPen(ToQColor(ColorID::Focus));
        painter.setBrush(ToQColor(ColorID::Focus, kDropTintAlpha));
        // An outline one pixel wide reaches one pixel past the rectangle's size: for a 200 by 100
        // viewport, 199 by 99 keeps the right and bottom edges visible.
        painter.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
    }
}

void ProjectList::SetDragIsOver(bool isOver)
{
    mDragIsOver = isOver;
    viewport()->update();
}

} // namespace host
