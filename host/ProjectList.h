#pragma once

#include "PanelHooks.h"

#include <QTreeWidget>

namespace host {

/// The project's items, in the order of their import. It takes drags from the panel and from other programs.
class ProjectList final : public QTreeWidget
{
public:
    ProjectList(HSK::ProjectRef project, Workspace& workspace);

    /// Adds them to the project too. `label` may be empty.
    void Add(const HSK::ProjectItems& items, const QString& label);

private:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void SetDragIsOver(bool isOver);

    const HSK::ProjectRef mProject;
    Workspace& mWorkspace;
    bool mDragIsOver = false;
};

} // namespace host
