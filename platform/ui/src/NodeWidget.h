#pragma once

#include <QWidget>

namespace vyrui::detail {

/// The widget of a node that draws itself. It ignores all input, which the routers offer to its node.
///
/// Qt paints a widget before its children. For a node that also draws over its children there is an overlay in front
/// of them, and `UI_Draw` runs twice: each time, what belongs to the other layer is discarded.
class NodeWidget final : public QWidget
{
public:
    explicit NodeWidget(QWidget* parent);

private:
    class Overlay;
    class Layer;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    void Draw(Layer& layer);
    bool HasVisibleChildren() const;
    bool IsOverlayInFront() const;
    void BringOverlayToFront();

    QWidget* mOverlay = nullptr;
    bool mOverlayHasContent = false;
};

} // namespace vyrui::detail
